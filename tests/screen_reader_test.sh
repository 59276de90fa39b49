#!/usr/bin/env bash
# What a screen reader hears while a clerk types (screen_reader_test.py): the
# real program on a virtual X server, with a D-Bus session and an accessibility
# bus of the test's own, all ended with it. What the test needs is in the plain
# set of scripts/install-deps.sh; a machine without it fails here and says why.
#
#   screen_reader_test.sh BINARY MASTER_FILE TOKEN
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# Debian's python3-gi belongs to Debian's own interpreter, which another
# python3 first on the PATH would not see.
python=/usr/bin/python3
missing=()
command -v xvfb-run > /dev/null || missing+=("xvfb-run (package xvfb)")
command -v xdotool > /dev/null || missing+=("xdotool (package xdotool)")
command -v dbus-run-session > /dev/null || missing+=("dbus-run-session (package dbus-daemon)")
[ -f /usr/share/dbus-1/services/org.a11y.Bus.service ] || missing+=("the accessibility bus (package at-spi2-core)")
"$python" -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi' 2> /dev/null \
  || missing+=("AT-SPI for $python (packages python3-gi, gir1.2-atspi-2.0)")
if [ ${#missing[@]} -ne 0 ]; then
  echo "FAIL: cannot listen to the program as a screen reader does; missing:" >&2
  printf '  %s\n' "${missing[@]}" >&2
  echo "scripts/install-deps.sh installs them." >&2
  exit 1
fi

# The buses' sockets go into a runtime folder of the test's own.
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
XDG_RUNTIME_DIR=$runtime bash "$here/../scripts/xvfb-run.sh" \
  dbus-run-session -- "$python" "$here/screen_reader_test.py" "$@"
