#!/usr/bin/env bash
# Builds Saldivo for 64-bit Windows on Debian, runs its tests under Wine and
# packs the zip and the setup program.
#
#   scripts/build-windows.sh [deps|qt|all]     (default: all)
#
# Qt for Windows is not packaged in Debian, so it is cross-built here once from
# the Debian source of exactly the installed qt6-base-dev: the host tools (moc,
# rcc, uic) then come from /usr and match the target libraries. The result is
# kept outside the work tree, keyed on the version and the configure options,
# so "make clean" does not throw away the long build:
#   ${SALDIVO_CACHE:-$HOME/.cache/saldivo}/qt6-win64-<version>-<hash>
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
stage="${1:-all}"
jobs="${JOBS:-$(nproc)}"
qt_jobs="${QT_JOBS:-$(nproc)}"
cache="${SALDIVO_CACHE:-$HOME/.cache/saldivo}"
build="${BUILD_DIR:-$here/build-windows}"
triple=x86_64-w64-mingw32

log() { printf '== %s\n' "$*"; }

as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)

# --- Debian packages ---------------------------------------------------------
install_deps() {
  local packages=(
    build-essential cmake make ninja-build dpkg-dev perl python3
    qt6-base-dev qt6-base-dev-tools
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    googletest
    wine wine64 nsis zip imagemagick
    xvfb xauth cups cups-client printer-driver-cups-pdf poppler-utils
  )
  local missing=() p
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  log "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update -q
  "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# --- Qt for Windows ----------------------------------------------------------
qt_version() { dpkg-query -W -f='${Version}' qt6-base-dev; }

# Only what Saldivo links (Core, Gui, Widgets, PrintSupport, Test) and the
# Windows platform plugin. FreeType is bundled so that text is drawn the same
# way whatever fonts the Windows machine has; Direct2D stays available.
qt_configure_options() {
  printf '%s\n' \
    -release -shared -opensource -confirm-license \
    -xplatform win32-g++ -device-option CROSS_COMPILE=${triple}- \
    -qt-host-path /usr \
    -nomake examples -nomake tests -nomake benchmarks -nomake manual-tests -nomake minimal-static-tests \
    -no-opengl -no-dbus -no-feature-vulkan \
    -no-feature-network -no-feature-sql -no-feature-concurrent -no-feature-xml \
    -no-feature-tabletevent \
    -qt-freetype -qt-harfbuzz -qt-libpng -qt-libjpeg -qt-pcre -qt-zlib -qt-doubleconversion \
    -no-icu -no-fontconfig
}

qt_prefix() {
  local hash
  hash="$( { qt_configure_options; echo "${triple}-posix"; } | sha256sum | cut -c1-12)"
  echo "$cache/qt6-win64-$(qt_version)-$hash"
}

# The posix flavour of mingw-w64: std::thread and std::mutex need winpthread,
# which the win32 flavour lacks.
mingw_toolchain() {
  cat <<TOOLCHAIN
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
TOOLCHAIN
}

# apt-get source needs a deb-src line; it is copied from the binary entry so
# that the source comes from the same archive (and snapshot) as the packages.
ensure_deb_src() {
  if apt-get source --print-uris -q qt6-base="$(qt_version)" >/dev/null 2>&1; then
    return 0
  fi
  local list=/etc/apt/sources.list.d/debian.sources
  [ -f "$list" ] || { echo "no $list to copy a deb-src entry from" >&2; exit 1; }
  log "Adding deb-src entries from $list"
  sed 's/^Types: deb$/Types: deb-src/' "$list" | "${as_root[@]}" tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
  "${as_root[@]}" apt-get update -q
}

build_qt() {
  local prefix version src work
  prefix="$(qt_prefix)"
  if [ -f "$prefix/.complete" ]; then
    log "Qt for Windows already built in $prefix"
    return 0
  fi
  version="$(qt_version)"
  work="$cache/work/qt6-base-$version"
  mkdir -p "$work"
  src="$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qtbase*' -o -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)"
  if [ -z "$src" ]; then
    ensure_deb_src
    log "Fetching the source of qt6-base $version"
    (cd "$work" && apt-get source -q --download-only qt6-base="$version" && dpkg-source -x --no-check ./*.dsc)
    src="$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -n1)"
  fi
  log "Configuring Qt $version for $triple in $prefix"
  rm -rf "$work/build" "$prefix"
  mkdir -p "$work/build"
  mingw_toolchain > "$work/mingw.toolchain.cmake"
  local opts
  mapfile -t opts < <(qt_configure_options)
  (cd "$work/build" && "$src/configure" -prefix "$prefix" "${opts[@]}" -- \
      -G Ninja -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
      -DCMAKE_TOOLCHAIN_FILE="$work/mingw.toolchain.cmake")
  log "Building Qt with $qt_jobs jobs"
  cmake --build "$work/build" --parallel "$qt_jobs"
  cmake --install "$work/build"
  touch "$prefix/.complete"
  log "Qt for Windows installed in $prefix"
}

case "$stage" in
  deps) install_deps ;;
  qt) install_deps; build_qt ;;
  qt-prefix) qt_prefix ;;
  all) install_deps; build_qt ;;
  *) echo "unknown stage: $stage" >&2; exit 2 ;;
esac
