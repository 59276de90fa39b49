#!/usr/bin/env bash
# saldivo.exe as a clerk uses it, under Wine on an X server: real keys and
# clicks (xdotool) refuse a wrong token, store and save a fund in a folder
# named "Łódź Bäckerei", answer the question that "Ende" asks before unsaved
# store lines are lost, transfer a fund with byte-exact export files, and print
# through the system's print dialog to the CUPS PDF printer, whose PDF is then
# read back. Wine's windows are X windows, so the driver is the Linux build of
# tests/wine_program_test.cpp, run against the program unpacked from the zip
# that ships.
#
#   scripts/windows-window-test.sh ZIP [LINUX_BUILD_DIR]
#
# scripts/build-windows.sh calls it once the zip is packed, with DISPLAY,
# the CUPS server of the tests (CUPS_SERVER) and WINEPREFIX set up; without a
# DISPLAY it brings its own Xvfb. With no printer set up the test checks that
# the clerk is told so instead.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
zip="$(realpath "$1")"
linux_build="$(realpath -m "${2:-$here/build}")"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
unzip -q "$zip" -d "$work"
program="$(find "$work" -iname saldivo.exe | head -n 1)"
[ -n "$program" ] || { echo "no saldivo.exe in $zip" >&2; exit 1; }

if [ ! -f "$linux_build/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$linux_build" -DCMAKE_BUILD_TYPE=Debug >/dev/null
fi
cmake --build "$linux_build" --target wine_program_test -j "${JOBS:-4}" >/dev/null

run=("$linux_build/tests/wine_program_test")
if [ -z "${DISPLAY:-}" ]; then
  run=(bash "$here/scripts/xvfb-run.sh" "${run[@]}")
fi
mkdir -p -m 700 "$work/home"
env QT_QPA_PLATFORM=xcb LANG=C.UTF-8 LC_ALL=C.UTF-8 XDG_RUNTIME_DIR="$work/home" \
  SALDIVO_WINDOWS_PROGRAM="$program" WINEDEBUG="${WINEDEBUG:--all}" "${run[@]}"
