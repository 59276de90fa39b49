#!/usr/bin/env bash
# Builds Saldivo for 64-bit Windows on Debian, runs its tests under Wine and
# packs the zip and the setup program.
#
#   scripts/build-windows.sh [STAGE]
#
# STAGE is one of: deps, qt (Qt for Windows only), build (also googletest and
# the program and tests), test (also the tests under Wine), all (also the zip,
# the setup program and the MSI, the zip's program driven with real keys under
# Wine, and silent installs of the setup and the MSI under Wine); default all.
# Environment: JOBS (default: all cores), WERROR=ON|OFF, SALDIVO_CACHE,
# BUILD_DIR (default: build-windows), and the code-signing certificate of
# scripts/windows-sign.sh (SALDIVO_SIGN_PKCS12, SALDIVO_SIGN_PASSWORD, ...).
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
cache="${SALDIVO_CACHE:-$HOME/.cache/saldivo}"
build="${BUILD_DIR:-$here/build-windows}"
triple=x86_64-w64-mingw32

log() { printf '== %s %s\n' "$(date +%T)" "$*"; }

as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)

# --- Debian packages ---------------------------------------------------------
install_deps() {
  local packages=(
    build-essential cmake make ninja-build dpkg-dev perl python3
    qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    googletest
    wine wine64 nsis zip imagemagick librsvg2-bin wixl msitools osslsigncode
    xvfb xauth xdotool x11-utils cups cups-client cups-bsd printer-driver-cups-pdf poppler-utils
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

# What the Qt installation needs beyond qtbase: the toolchain Qt was built
# with, which its qt.toolchain.cmake loads (kept with Qt, so that the work
# folder may go), and Qt's German texts from Debian's qt6-translations-l10n
# (.qm files are the same on every platform), so that the standard dialogs
# speak German in the tests as in the installed program.
complete_qt_prefix() {
  local prefix="$1"
  mingw_toolchain > "$prefix/mingw.toolchain.cmake"
  mkdir -p "$prefix/translations"
  cp /usr/share/qt6/translations/qtbase_de.qm "$prefix/translations/"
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
    complete_qt_prefix "$prefix"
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
  log "Building Qt with $jobs jobs"
  cmake --build "$work/build" --parallel "$jobs"
  cmake --install "$work/build"
  complete_qt_prefix "$prefix"
  touch "$prefix/.complete"
  log "Qt for Windows installed in $prefix"
}

# --- googletest, the program and its tests ---------------------------------
qt_cmake_args() {
  local prefix
  prefix="$(qt_prefix)"
  printf '%s\n' -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$prefix/mingw.toolchain.cmake"
}

# Debian ships googletest as source; it is built here for Windows like the
# program, as static libraries.
build_googletest() {
  local args
  mapfile -t args < <(qt_cmake_args)
  if [ ! -f "$build/googletest/install/lib/cmake/GTest/GTestConfig.cmake" ]; then
    log "Building googletest for Windows"
    cmake -S /usr/src/googletest -B "$build/googletest/build" "${args[@]}" \
      -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
      -DCMAKE_INSTALL_PREFIX="$build/googletest/install" >/dev/null
    cmake --build "$build/googletest/build" --parallel "$jobs"
    cmake --install "$build/googletest/build" >/dev/null
  fi
}

build_saldivo() {
  local args
  mapfile -t args < <(qt_cmake_args)
  log "Building saldivo.exe and the tests in $build"
  cmake -S "$here" -B "$build" "${args[@]}" -DCMAKE_BUILD_TYPE=Release \
    -DSALDIVO_WERROR="${WERROR:-OFF}" -DGTest_DIR="$build/googletest/install/lib/cmake/GTest"
  cmake --build "$build" --parallel "$jobs"
}

# --- what the tests need around them ----------------------------------------
started=()
stop_started() {
  local pid prefix
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  # The wineservers kept for the tests and for the checks of the setup and the MSI.
  for prefix in "$build/wineprefix" "$build/wineprefix-setup" "$msi_wineprefix"; do
    [ -d "$prefix" ] && WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
  done
}
trap stop_started EXIT

# A virtual X server: Wine's windows are X windows, even for programs that
# draw offscreen Wine wants a display for its dialogs.
start_xvfb() {
  local fifo display
  fifo="$(mktemp -u)"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  started+=($!)
  read -r display <"$fifo"
  rm -f "$fifo"
  export DISPLAY=":$display"
  log "Xvfb on $DISPLAY"
}

# CUPS with a PDF printer: under Wine it is a Windows printer, so printing
# through the Windows print dialog can be tested end to end.
start_cups() {
  if ! lpstat -r 2>/dev/null | grep -q "is running"; then
    [ "$(id -u)" -eq 0 ] || { log "cupsd is not running and only root starts it here; printing tests may skip"; return 0; }
    cupsd -f &
    started+=($!)
    local i
    for i in $(seq 50); do lpstat -r 2>/dev/null | grep -q "is running" && break; sleep 0.2; done
  fi
  if ! lpstat -p PDF >/dev/null 2>&1; then
    "${as_root[@]}" lpadmin -p PDF -v cups-pdf:/ -E -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
    "${as_root[@]}" lpadmin -d PDF
  fi
  log "CUPS printer PDF ready (PDFs land in ~/PDF)"
}

# One Wine prefix for the build, made before the tests so that tests running
# at once do not each try to create it.
make_wineprefix() {
  export WINEPREFIX="$build/wineprefix" WINEDEBUG=fixme-all
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    log "Creating the Wine prefix $WINEPREFIX"
    /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1
    wineserver -w
  fi
  # The wineserver and Wine's own services (services.exe, winedevice.exe, ...)
  # that the first test would start would hold ctest's output pipe open, and
  # ctest would wait for them long after the test ended: they are started
  # here, without it, and kept for the whole run.
  wineserver -p >/dev/null 2>&1 </dev/null || true # (one may run already)
  /usr/lib/wine/wine64 wineboot >/dev/null 2>&1 </dev/null
}

run_tests() {
  start_xvfb
  start_cups
  make_wineprefix
  log "Running the tests under Wine"
  if ! ctest --test-dir "$build" --output-on-failure --parallel "$jobs"; then
    tests_failed=1
  fi
}

# --- the zip and the setup program ------------------------------------------
project_version() {
  sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt"
}

# The Windows DLLs a program or DLL names in its import table.
imported_dlls() {
  ${triple}-objdump -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p'
}

# Copies into the installed copy every DLL that the program and its plugins
# load, and the DLLs those load, from Qt and the compiler; what Windows itself
# has (Wine's system DLLs stand for it, and the API sets) stays out. A DLL found in neither place
# stops the build: the copy would not start on Windows.
copy_needed_dlls() {
  local stage="$1" prefix system dirs queue=() seen=" " file dll found d
  prefix="$(qt_prefix)"
  system=/usr/lib/x86_64-linux-gnu/wine/x86_64-windows
  dirs=("$prefix/bin" "$(dirname "$(${triple}-g++-posix -print-file-name=libstdc++-6.dll)")"
        "$(dirname "$(${triple}-g++-posix -print-file-name=libwinpthread-1.dll)")")
  while IFS= read -r file; do queue+=("$file"); done < <(find "$stage" -iname '*.exe' -o -iname '*.dll')
  while [ ${#queue[@]} -gt 0 ]; do
    file="${queue[0]}"; queue=("${queue[@]:1}")
    while IFS= read -r dll; do
      case "$seen" in *" ${dll,,} "*) continue ;; esac
      seen+="${dll,,} "
      # API sets (api-ms-*, ext-ms-*) are names Windows resolves itself.
      case "${dll,,}" in api-ms-* | ext-ms-*) continue ;; esac
      [ -n "$(find "$system" -maxdepth 1 -iname "$dll" -print -quit)" ] && continue
      found=""
      for d in "${dirs[@]}"; do
        found="$(find "$d" -maxdepth 1 -iname "$dll" -print -quit)"
        [ -n "$found" ] && break
      done
      [ -n "$found" ] || { echo "$file needs $dll, which is neither Windows' own nor found in ${dirs[*]}" >&2; exit 1; }
      cp "$found" "$stage/"
      queue+=("$stage/$(basename "$found")")
    done < <(imported_dlls "$file")
  done
}

pack() {
  local version stage prefix zip setup
  version="$(project_version)"
  prefix="$(qt_prefix)"
  stage="$build/package/saldivo-$version-win64"
  zip="$build/saldivo-$version-win64.zip"
  setup="$build/saldivo-$version-win64-setup.exe"
  log "Packing $zip and $setup"
  rm -rf "$build/package" "$zip" "$setup"
  cmake --install "$build" --prefix "$stage" >/dev/null
  # The plugins Qt loads at the start of the program: the Windows platform and
  # the style of current Windows versions.
  mkdir -p "$stage/plugins/platforms" "$stage/plugins/styles"
  cp "$prefix/plugins/platforms/qwindows.dll" "$stage/plugins/platforms/"
  cp "$prefix/plugins/styles/qwindowsvistastyle.dll" "$stage/plugins/styles/"
  copy_needed_dlls "$stage"
  find "$stage" -iname '*.exe' -o -iname '*.dll' | xargs ${triple}-strip --strip-unneeded
  "$here/scripts/windows-sign.sh" --announce
  "$here/scripts/windows-sign.sh" "$stage/saldivo.exe"
  cp "$here/README.md" "$stage/README.md"
  (cd "$build/package" && zip -qr9 "$zip" "saldivo-$version-win64")

  # The uninstaller removes the files the setup installed, and nothing else.
  (cd "$stage" && find . -type f | sort | sed 's|^\./||; s|/|\\|g; s|.*|  Delete "$INSTDIR\\&"|'
   find . -mindepth 1 -type d | sort -r | sed 's|^\./||; s|/|\\|g; s|.*|  RMDir "$INSTDIR\\&"|') \
    > "$build/package/uninstall-files.nsh"
  makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSTAGE="$stage" \
    -DICON="$build/packaging/windows/saldivo.ico" -DUNINSTALL_LIST="$build/package/uninstall-files.nsh" \
    -DSIZE_KB="$(du -sk "$stage" | cut -f1)" -DOUTFILE="$setup" -DSIGN="$here/scripts/windows-sign.sh" \
    "$here/packaging/windows/saldivo.nsi"
  pack_msi "$version" "$stage" "$build/saldivo-$version-win64.msi"
}

# Installs the setup program silently into a fresh Wine prefix, starts the
# installed program without arguments (it must show its refusal in a message
# box: the DLLs, the platform plugin and the window all work), closes the box
# with Enter, and uninstalls silently again.
check_setup() {
  local version setup installed
  version="$(project_version)"
  setup="$build/saldivo-$version-win64-setup.exe"
  export WINEPREFIX="$build/wineprefix-setup" WINEDEBUG=-all
  rm -rf "$WINEPREFIX"
  [ -n "${DISPLAY:-}" ] || start_xvfb
  log "Installing $setup silently under Wine"
  /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1
  /usr/lib/wine/wine64 "$setup" /S
  wineserver -w
  installed="$WINEPREFIX/drive_c/Program Files/Saldivo"
  [ -f "$installed/saldivo.exe" ] || { echo "the setup did not install $installed/saldivo.exe" >&2; exit 1; }
  /usr/lib/wine/wine64 reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Saldivo' /v UninstallString \
    | grep -q 'uninstall.exe' || { echo "the setup registered no uninstaller" >&2; exit 1; }
  if find "$WINEPREFIX/drive_c" -ipath '*start menu*' -iname '*saldivo*' | grep -q .; then
    echo "the setup made a Start menu entry" >&2; exit 1
  fi
  # What the office gets is signed: the setup, the program it installed and
  # the uninstaller it wrote (the one signed inside makensis).
  "$here/scripts/windows-sign.sh" --verify "$setup" "$installed/saldivo.exe" "$installed/uninstall.exe"
  run_installed_saldivo
  log "Uninstalling silently"
  /usr/lib/wine/wine64 "C:\\Program Files\\Saldivo\\uninstall.exe" /S
  wineserver -w
  # The uninstaller copies itself away and removes the folder from there.
  for _ in $(seq 30); do [ -e "$installed" ] || break; sleep 1; done
  [ ! -e "$installed" ] || { echo "the uninstaller left $installed" >&2; find "$installed" >&2; exit 1; }
  log "Setup checked: silent install, start, silent uninstall"
}

# saldivo.exe from the zip as a clerk uses it, driven with real keys under
# Wine, printing to the CUPS PDF printer (needs the X server, cupsd and the
# Wine prefix of run_tests).
window_tests() {
  log "Driving saldivo.exe from the zip with real keys under Wine"
  "$here/scripts/windows-window-test.sh" "$build/saldivo-$(project_version)-win64.zip"
}

# The MSI: pack_msi, check_msi, and run_installed_saldivo shared with check_setup.
source "$here/scripts/windows-msi.sh"

tests_failed=0
case "$stage" in
  deps) install_deps ;;
  qt) install_deps; build_qt ;;
  qt-prefix) qt_prefix ;;
  build) install_deps; build_qt; build_googletest; build_saldivo ;;
  test) install_deps; build_qt; build_googletest; build_saldivo; run_tests ;;
  pack) pack; check_setup; check_msi ;;
  all) install_deps; build_qt; build_googletest; build_saldivo; run_tests; pack; window_tests; check_setup; check_msi ;;
  *) echo "unknown stage: $stage" >&2; exit 2 ;;
esac
# The packages are still packed when a test failed, so that they can be
# looked at; the build fails all the same.
if [ "$tests_failed" -ne 0 ]; then
  log "Some tests failed under Wine (see above)"
  exit 1
fi
