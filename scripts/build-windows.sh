#!/usr/bin/env bash
# Builds Saldivo for 64-bit Windows on Debian, runs its tests under Wine and
# packs the zip and the setup program.
#
#   scripts/build-windows.sh [STAGE]
#
# STAGE is one of: deps, qt (Qt for Windows only), qt-prefix (prints where Qt
# for Windows is or will be kept), build (also googletest and the program and
# tests), test (also the tests under Wine), pack (the zip, the setup program and
# the MSI of a finished build, and silent installs of the setup and the MSI
# under Wine), all (test, then pack with the zip's program driven with real
# keys under Wine between); default all.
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
#
# The machine is left as it was: the Qt source is fetched through a sources
# list of the build's own, and the tests print to a CUPS server of their own
# that ends with the script.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
stage="${1:-all}"
jobs="${JOBS:-$(nproc)}"
cache="${SALDIVO_CACHE:-$HOME/.cache/saldivo}"
build="${BUILD_DIR:-$here/build-windows}"
triple=x86_64-w64-mingw32

log() { printf '== %s %s\n' "$(date +%T)" "$*"; }

# --- Debian packages ---------------------------------------------------------
install_deps() {
  bash "$here/scripts/install-deps.sh" windows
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

# apt-get source needs deb-src entries, which a machine often lacks. They are
# made from the machine's own entries, so that the source comes from the same
# archives (and snapshot) as the installed packages, and kept with the index
# they fetch in a folder of the build's own: the machine's sources, package
# lists and caches stay untouched.
private_apt() {
  local apt="$1"
  shift
  apt-get -q -o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts="$apt/sources.list.d" \
    -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" "$@"
}

# The source entries for apt's configuration folder ETC (/etc/apt) in APT,
# emptied first. Each entry of binary packages gives one of source packages: a
# "deb" line a "deb-src" line, a deb822 file with the type "deb" the same file
# with the type "deb-src". Entries of source packages the machine has already
# are left out, as apt would warn about each one given twice.
source_entries() {
  local etc="$1" apt="$2" file
  rm -rf "$apt"
  mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial"
  for file in "$etc/sources.list" "$etc"/sources.list.d/*.list; do
    if [ -f "$file" ]; then sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$file"; fi
  done > "$apt/sources.list"
  for file in "$etc"/sources.list.d/*.sources; do
    if grep -Eqs '^Types:(.*[[:space:]])?deb([[:space:]]|$)' "$file"; then
      sed 's/^Types:.*/Types: deb-src/' "$file" > "$apt/sources.list.d/${file##*/}"
    fi
  done
}

# The unpacked source in the work folder, if it is there.
qt_source_in() {
  find "$1" -mindepth 1 -maxdepth 1 -type d \( -name 'qtbase*' -o -name 'qt6-base-*' \) -print -quit
}

fetch_qt_source() {
  local work="$1" version="$2"
  log "Fetching the source of qt6-base $version"
  source_entries /etc/apt "$work/apt"
  private_apt "$work/apt" update >/dev/null
  (cd "$work" && private_apt "$work/apt" source --download-only qt6-base="$version" &&
     dpkg-source -x --no-check ./*.dsc)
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
  src="$(qt_source_in "$work")"
  if [ -z "$src" ]; then
    fetch_qt_source "$work" "$version"
    src="$(qt_source_in "$work")"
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

# A value of the build's CMake cache, where the build's facts are found.
cache_value() {
  sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"
}

# Wine's 64-bit loader, the one the tests run under.
run_wine() {
  "$(cache_value SALDIVO_WINE64)" "$@"
}

# --- what the tests need around them ----------------------------------------
# Debian's wineserver keeps its socket in a folder of its own under TMPDIR,
# "wine-XXXXXX" holding "server-<device>-<inode of the prefix>", and leaves
# the folder behind when it ends: one more in /tmp for every server started.
# Those of the given prefixes go once their servers have ended.
remove_wineserver_folders() {
  local prefix server folder
  for prefix in "$@"; do
    [ -d "$prefix" ] || continue
    server="server-$(stat -c %D "$prefix")-$(printf %x "$(stat -c %i "$prefix")")"
    for folder in "${TMPDIR:-/tmp}"/wine-*/"$server"; do
      [ -d "$folder" ] && rm -rf "$(dirname "$folder")"
    done
  done
  return 0
}

started=()
cups_run=""
pdf_folder_was_there=true
stop_started() {
  local pid prefix
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${started[@]}"; do timeout 10 tail --pid="$pid" -f /dev/null 2>/dev/null || true; done
  # The wineservers kept for the tests and for the checks of the setup and the MSI.
  for prefix in "$build/wineprefix" "$build/wineprefix-setup" "$msi_wineprefix"; do
    [ -d "$prefix" ] && WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
  done
  remove_wineserver_folders "$build/wineprefix" "$build/wineprefix-setup" "$msi_wineprefix"
  [ -z "$cups_run" ] || rm -rf "$cups_run"
  # The PDF printer's folder, made for the tests' PDFs, goes again once they
  # have taken them away.
  $pdf_folder_was_there || rmdir "$(pdf_folder)" 2>/dev/null || true
}
trap stop_started EXIT

# A virtual X server: Wine's windows are X windows, even for programs that
# draw offscreen Wine wants a display for its dialogs.
start_xvfb() {
  local fifo display virtual_screen
  source "$here/scripts/xvfb-run.sh"
  fifo="$(mktemp -u)"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "$virtual_screen" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  started+=($!)
  read -r display <"$fifo"
  rm -f "$fifo"
  export DISPLAY=":$display"
  log "Xvfb on $DISPLAY"
}

# Where the CUPS PDF printer puts what the user prints: PDF/ in the user's
# home folder, as its configuration in /etc/cups/cups-pdf.conf has it.
pdf_folder() {
  echo "$(getent passwd "$(id -un)" | cut -d: -f6)/PDF"
}

# A CUPS server of the build's own with a PDF printer: under Wine it is a
# Windows printer, so printing through the Windows print dialog is tested end
# to end. CUPS_SERVER leads every program started from here to it, Wine's
# included. It has its own configuration, spool, logs and socket, listens on
# no network port, announces nothing, reaches no D-Bus (where cupsd would
# register its printer's colour profile) and ends with the script: the
# machine's CUPS server, its printers and its default printer stay as they
# are. The printer is no default either; Wine takes the only printer there
# is as the Windows default printer.
start_cups() {
  local conf="$build/cups" i
  # The filters run as the user lp: the spool must be reachable for it
  # wherever the build folder is, and a Unix socket's path is short.
  cups_run="$(mktemp -d "${TMPDIR:-/tmp}/saldivo-cups.XXXXXX")"
  chmod 755 "$cups_run"
  export CUPS_SERVER="$cups_run/cups.sock"
  # The cups-pdf backend runs as root only, so without root there is no
  # printer (CUPS_SERVER leads to none) and the printing test skips.
  if [ "$(id -u)" -ne 0 ]; then
    log "No CUPS server for the tests without root; the printing test skips"
    return 0
  fi
  rm -rf "$conf"
  mkdir -p "$conf/log" "$cups_run/spool/tmp" "$cups_run/cache" "$cups_run/state"
  cat > "$conf/cups-files.conf" <<CONF
ServerRoot $conf
RequestRoot $cups_run/spool
TempDir $cups_run/spool/tmp
CacheDir $cups_run/cache
StateDir $cups_run/state
Printcap $cups_run/printcap
AccessLog $conf/log/access_log
ErrorLog $conf/log/error_log
PageLog $conf/log/page_log
SystemGroup root
CONF
  # The location makes the socket's peer credentials count: root adds the
  # printer without a password.
  cat > "$conf/cupsd.conf" <<CONF
Listen $CUPS_SERVER
Browsing No
WebInterface No
LogLevel info
<Location />
</Location>
CONF
  DBUS_SYSTEM_BUS_ADDRESS=unix:path=/nonexistent cupsd -f -c "$conf/cupsd.conf" -s "$conf/cups-files.conf" &
  started+=($!)
  for i in $(seq 50); do lpstat -r 2>/dev/null | grep -q "is running" && break; sleep 0.2; done
  lpadmin -p PDF -v cups-pdf:/ -E -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd 2>&1 | grep -v 'drivers are deprecated' >&2 || true
  lpstat -p PDF >/dev/null || { echo "the CUPS server of the tests has no printer PDF (see $conf/log)" >&2; exit 1; }
  [ -d "$(pdf_folder)" ] || pdf_folder_was_there=false
  log "CUPS printer PDF ready on $CUPS_SERVER (PDFs land in $(pdf_folder))"
}

# One Wine prefix for the build, made before the tests so that tests running
# at once do not each try to create it.
make_wineprefix() {
  export WINEPREFIX="$build/wineprefix" WINEDEBUG=fixme-all
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    log "Creating the Wine prefix $WINEPREFIX"
    run_wine wineboot --init >/dev/null 2>&1
    wineserver -w
  fi
  # The wineserver and Wine's own services (services.exe, winedevice.exe, ...)
  # that the first test would start would hold ctest's output pipe open, and
  # ctest would wait for them long after the test ended: they are started
  # here, without it, and kept for the whole run.
  wineserver -p >/dev/null 2>&1 </dev/null || true # (one may run already)
  run_wine wineboot >/dev/null 2>&1 </dev/null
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
  cache_value CMAKE_PROJECT_VERSION
}

# The files of the installed copy, as paths below it, one a line, sorted.
files_below() {
  (cd "$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
}

# The program files (.exe, .dll) below a folder, one a line, sorted.
program_files() {
  find "$1" -type f \( -iname '*.exe' -o -iname '*.dll' \) | LC_ALL=C sort
}

# What the installed copy holds, written out by hand: the program, the DLLs
# it and its plugins load from Qt and the compiler's run time, the two
# plugins, qt.conf, Qt's German texts and the README (docs/windows.md says
# why each). A DLL more or less in the copy is a change to look at.
expected_copy() {
  printf '%s\n' Qt6Core.dll Qt6Gui.dll Qt6PrintSupport.dll Qt6Widgets.dll README.md \
    libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll \
    plugins/platforms/qwindows.dll plugins/styles/qwindowsvistastyle.dll \
    qt.conf saldivo.exe translations/qtbase_de.qm | LC_ALL=C sort
}

# Each program file of the installed copy in STAGE signed (and verified) in
# place, before anything is packed from it: so the zip, the setup and the
# MSI carry signed files, which signing them afterwards could not give.
sign_program_files() {
  local files
  mapfile -t files < <(program_files "$1")
  "$here/scripts/windows-sign.sh" "${files[@]}"
}

# When signing: every program file below FOLDER verifies, and saldivo.exe is
# among them (WHAT names the folder in the message).
verify_program_files() {
  local folder="$1" what="$2" files
  mapfile -t files < <(program_files "$folder")
  [ -f "$folder/saldivo.exe" ] || { echo "$what holds no saldivo.exe" >&2; exit 1; }
  "$here/scripts/windows-sign.sh" --verify "${files[@]}" ||
    { echo "a program file of $what is not signed" >&2; exit 1; }
}

# The installed copy that "cmake --install" makes (packaging/windows): the
# folder the zip, the setup and the MSI are packed from. CPack packs the zip
# from it as it stands (CPACK_INSTALLED_DIRECTORIES).
pack() {
  local version stage zip setup found
  version="$(project_version)"
  stage="$build/package/saldivo-$version-win64"
  zip="$build/saldivo-$version-win64.zip"
  setup="$build/saldivo-$version-win64-setup.exe"
  rm -rf "$build/package" "$build/_CPack_Packages" "$zip" "$setup"
  log "Installing the program into $stage"
  cmake --install "$build" --strip --prefix "$stage" >/dev/null
  found="$(files_below "$stage")"
  [ "$found" = "$(expected_copy)" ] ||
    { echo "the installed copy differs from the files it should hold:" >&2
      diff <(expected_copy) <(echo "$found") >&2; exit 1; }
  "$here/scripts/windows-sign.sh" --announce
  sign_program_files "$stage"
  log "Packing $zip and $setup"
  cpack --config "$build/CPackConfig.cmake" >/dev/null
  rm -rf "$build/_CPack_Packages"
  [ -f "$zip" ] || { echo "CPack made no $zip" >&2; exit 1; }
  pack_setup "$version" "$stage" "$setup"
  pack_msi "$version" "$stage" "$build/saldivo-$version-win64.msi"
}

# The zip holds the installed copy file for file, under a folder of its name,
# and, when signing, each program file in it verifies.
check_zip() {
  local version stage zip unpacked
  version="$(project_version)"
  stage="$build/package/saldivo-$version-win64"
  zip="$build/saldivo-$version-win64.zip"
  unpacked="$build/package/unzipped"
  rm -rf "$unpacked"
  mkdir -p "$unpacked"
  unzip -q "$zip" -d "$unpacked"
  [ "$(ls "$unpacked")" = "saldivo-$version-win64" ] ||
    { echo "the zip's top folder is not saldivo-$version-win64: $(ls "$unpacked")" >&2; exit 1; }
  [ "$(cd "$unpacked/saldivo-$version-win64" && find . -type f -exec sha256sum {} + | LC_ALL=C sort -k 2)" = \
    "$(cd "$stage" && find . -type f -exec sha256sum {} + | LC_ALL=C sort -k 2)" ] ||
    { echo "the zip does not hold the installed copy as it is" >&2; exit 1; }
  verify_program_files "$unpacked/saldivo-$version-win64" "the zip"
  rm -rf "$unpacked"
  log "Zip checked: the installed copy as it is$(signing_note)"
}

# How the checks' last lines say what they verified of the signatures.
signing_note() {
  if [ -n "${SALDIVO_SIGN_PKCS12:-}" ]; then echo ", every program file signed"; fi
}

# pack_setup VERSION STAGE SETUP: the setup program of the installed copy STAGE.
pack_setup() {
  local version="$1" stage="$2" setup="$3" list
  list="$(dirname "$stage")/uninstall-files-$version.nsh"
  # The uninstaller removes the files the setup installed, and nothing else.
  (cd "$stage" && find . -type f | sort | sed 's|^\./||; s|/|\\|g; s|.*|  Delete "$INSTDIR\\&"|'
   find . -mindepth 1 -type d | sort -r | sed 's|^\./||; s|/|\\|g; s|.*|  RMDir "$INSTDIR\\&"|') > "$list"
  makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSTAGE="$stage" \
    -DICON="$build/packaging/windows/saldivo.ico" -DUNINSTALL_LIST="$list" \
    -DSIZE_KB="$(du -sk "$stage" | cut -f1)" -DOUTFILE="$setup" -DSIGN="$here/scripts/windows-sign.sh" \
    "$here/packaging/windows/saldivo.nsi"
}

# Installs an older setup program silently into a fresh Wine prefix and the
# build's one over it, which must remove what only the older one shipped;
# starts the installed program without arguments (it must show its refusal in
# a message box: the DLLs, the platform plugin and the window all work),
# closes the box with Enter, and uninstalls silently again.
check_setup() {
  local version setup installed older older_stage older_setup file version_listed
  version="$(project_version)"
  setup="$build/saldivo-$version-win64-setup.exe"
  # The older version: the same files under 0.1, and two more it shipped, a
  # DLL beside the program and a plugin in a folder of its own.
  older=0.1
  dpkg --compare-versions "$older" lt "$version" ||
    { echo "version $version leaves no lower one to try the upgrade from" >&2; exit 1; }
  older_stage="$build/package/older/saldivo-$older-win64"
  older_setup="$build/package/saldivo-$older-win64-setup.exe"
  rm -rf "$build/package/older"
  mkdir -p "$build/package/older"
  cp -r "$build/package/saldivo-$version-win64" "$older_stage"
  mkdir -p "$older_stage/plugins/imageformats"
  printf 'older\r\n' > "$older_stage/Qt6OlderExtra.dll"
  printf 'older\r\n' > "$older_stage/plugins/imageformats/qolder.dll"
  pack_setup "$older" "$older_stage" "$older_setup"
  export WINEPREFIX="$build/wineprefix-setup" WINEDEBUG=-all
  rm -rf "$WINEPREFIX"
  [ -n "${DISPLAY:-}" ] || start_xvfb
  run_wine wineboot --init >/dev/null 2>&1
  installed="$WINEPREFIX/drive_c/Program Files/Saldivo"
  log "Installing $(basename "$older_setup") silently under Wine"
  run_wine "$older_setup" /S
  wineserver -w
  [ -f "$installed/Qt6OlderExtra.dll" ] && [ -f "$installed/plugins/imageformats/qolder.dll" ] ||
    { echo "the older setup did not install its own files" >&2; exit 1; }
  # What someone else put into the folder is not the older version's.
  printf 'own\r\n' > "$installed/notes.txt"
  log "Installing $setup silently over it"
  run_wine "$setup" /S
  wineserver -w
  [ -f "$installed/saldivo.exe" ] || { echo "the setup did not install $installed/saldivo.exe" >&2; exit 1; }
  for file in Qt6OlderExtra.dll plugins/imageformats/qolder.dll plugins/imageformats; do
    [ ! -e "$installed/$file" ] || { echo "the upgrade left the older version's $file" >&2; exit 1; }
  done
  [ "$(cat "$installed/notes.txt")" = $'own\r' ] || { echo "the upgrade removed a file the setup did not install" >&2; exit 1; }
  rm "$installed/notes.txt"
  version_listed="$(run_wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Saldivo' /v DisplayVersion | tr -d '\r')" || true
  grep -q "DisplayVersion *REG_SZ *$version\$" <<< "$version_listed" ||
    { echo "after the upgrade, installed apps list: $version_listed" >&2; exit 1; }
  # Outputs are taken whole before grep looks at them: a grep -q that stops at
  # its match can end a writer still at work by SIGPIPE, which pipefail turns
  # into a failed check (or, under "if", into a passed one).
  uninstall=$(run_wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Saldivo' /v UninstallString) || true
  grep -q 'uninstall.exe' <<< "$uninstall" || { echo "the setup registered no uninstaller" >&2; exit 1; }
  menu_entries=$(find "$WINEPREFIX/drive_c" -ipath '*start menu*' -iname '*saldivo*')
  if [ -n "$menu_entries" ]; then
    echo "the setup made a Start menu entry: $menu_entries" >&2; exit 1
  fi
  # What the office gets is signed: the setup and every program file it
  # installed, the uninstaller it wrote (signed inside makensis) among them.
  "$here/scripts/windows-sign.sh" --verify "$setup"
  [ -f "$installed/uninstall.exe" ] || { echo "the setup wrote no $installed/uninstall.exe" >&2; exit 1; }
  verify_program_files "$installed" "the setup's installation"
  log "Trying the MSI over it silently: it must refuse and change nothing"
  refused_over "the MSI over the setup" "$installed" \
    run_wine msiexec /i "$(winepath_of "$build/saldivo-$version-win64.msi")" /qn
  run_installed_saldivo
  log "Uninstalling silently"
  run_wine "C:\\Program Files\\Saldivo\\uninstall.exe" /S
  wineserver -w
  # The uninstaller copies itself away and removes the folder from there.
  for _ in $(seq 30); do [ -e "$installed" ] || break; sleep 1; done
  [ ! -e "$installed" ] || { echo "the uninstaller left $installed" >&2; find "$installed" >&2; exit 1; }
  log "Setup checked: silent install, upgrade over an older version, the MSI refused over it, start, silent uninstall$(signing_note)"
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

# Sourced (by the tests of this script), it only defines its steps.
[ "${BASH_SOURCE[0]}" = "$0" ] || return 0

tests_failed=0
case "$stage" in
  deps) install_deps ;;
  qt) install_deps; build_qt ;;
  qt-prefix) qt_prefix ;;
  build) install_deps; build_qt; build_googletest; build_saldivo ;;
  test) install_deps; build_qt; build_googletest; build_saldivo; run_tests ;;
  pack) pack; check_zip; check_setup; check_msi ;;
  all) install_deps; build_qt; build_googletest; build_saldivo; run_tests; pack; check_zip; window_tests; check_setup; check_msi ;;
  *) echo "unknown stage: $stage" >&2; exit 2 ;;
esac
# The packages are still packed when a test failed, so that they can be
# looked at; the build fails all the same.
if [ "$tests_failed" -ne 0 ]; then
  log "Some tests failed under Wine (see above)"
  exit 1
fi
