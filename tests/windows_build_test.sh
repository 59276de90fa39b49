#!/usr/bin/env bash
# What scripts/build-windows.sh does around the build leaves the machine as
# it was.
#
#   windows_build_test.sh sources SOURCE_DIR
#       the sources list of the build's own, made from apt's configuration
#       folder: a source entry for each entry of binary packages, nothing
#       written where the entries come from.
#   windows_build_test.sh msi SOURCE_DIR
#       the MSI that pack_msi makes of a small installed copy, as its tables
#       say: upper-case GUIDs that stay those of earlier versions, the German
#       template, no repair, the folder remembered and shown under installed
#       apps, the launch condition that keeps it off a setup installation;
#       skipped (exit 77) without wixl and msitools.
#   windows_build_test.sh signing SOURCE_DIR
#       the signing of an installed copy before it is packed: with a test
#       certificate each .exe and .dll below it, in subfolders too, is signed
#       and verifies, every other file keeps its bytes; without a certificate
#       nothing changes; the check of a folder fails on an unsigned DLL and
#       on a folder without saldivo.exe; skipped (exit 77) without
#       osslsigncode, openssl and the mingw-w64 C compiler.
#   windows_build_test.sh printer SOURCE_DIR
#       the CUPS server of the tests: its printer PDF prints into a PDF, it is
#       no default printer, and once the script ends the server, its socket
#       and spool are gone, and the machine's CUPS configuration, printers and
#       default printer are as before; skipped (exit 77) without root or
#       without cupsd and cups-pdf.
set -uo pipefail
mode=${1:?sources, msi, signing or printer}
source_dir=${2:?source folder}

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

work=$(mktemp -d)
export BUILD_DIR=$work/build
# shellcheck source=../scripts/build-windows.sh
source "$source_dir/scripts/build-windows.sh"
set +e
trap 'stop_started; rm -rf "$work"' EXIT

# The files under a folder with their checksums, to see that nothing changed.
checksums() {
  (cd "$1" && find . -type f -exec sha256sum {} + | sort -k 2)
}

case $mode in
sources)
  etc=$work/etc
  mkdir -p "$etc/sources.list.d"
  cat > "$etc/sources.list" <<'EOF'
deb http://a.example/debian bookworm main
# deb http://commented.example/debian bookworm main
deb-src http://a.example/debian bookworm main
  deb [arch=amd64] http://b.example/debian bookworm contrib
EOF
  cat > "$etc/sources.list.d/extra.list" <<'EOF'
deb http://c.example/debian bookworm non-free
EOF
  cat > "$etc/sources.list.d/debian.sources" <<'EOF'
Types: deb
URIs: http://d.example/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  cat > "$etc/sources.list.d/both.sources" <<'EOF'
Types: deb deb-src
URIs: http://e.example/debian
Suites: bookworm
Components: main
EOF
  cat > "$etc/sources.list.d/sources-only.sources" <<'EOF'
Types: deb-src
URIs: http://d.example/debian
Suites: bookworm
Components: main
EOF
  cat > "$etc/sources.list.d/debian.sources.disabled" <<'EOF'
Types: deb
URIs: http://f.example/debian
Suites: bookworm
Components: main
EOF
  before=$(checksums "$etc")
  apt=$work/apt
  mkdir -p "$apt/lists"
  touch "$apt/lists/left-from-before"

  source_entries "$etc" "$apt"

  expected_list='deb-src http://a.example/debian bookworm main
deb-src [arch=amd64] http://b.example/debian bookworm contrib
deb-src http://c.example/debian bookworm non-free'
  [ "$(cat "$apt/sources.list")" = "$expected_list" ] ||
    fail "the one-line entries give: $(cat "$apt/sources.list")"
  files=$(cd "$apt/sources.list.d" && ls)
  [ "$files" = "$(printf 'both.sources\ndebian.sources')" ] ||
    fail "the deb822 files taken are: $files"
  expected_debian='Types: deb-src
URIs: http://d.example/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg'
  [ "$(cat "$apt/sources.list.d/debian.sources")" = "$expected_debian" ] ||
    fail "debian.sources becomes: $(cat "$apt/sources.list.d/debian.sources")"
  expected_both='Types: deb-src
URIs: http://e.example/debian
Suites: bookworm
Components: main'
  [ "$(cat "$apt/sources.list.d/both.sources")" = "$expected_both" ] ||
    fail "both.sources becomes: $(cat "$apt/sources.list.d/both.sources")"
  [ ! -e "$apt/lists/left-from-before" ] || fail "the lists of an earlier run are kept"
  [ -d "$apt/lists/partial" ] && [ -d "$apt/cache/archives/partial" ] ||
    fail "no folders for apt's lists and cache"
  [ "$(checksums "$etc")" = "$before" ] || fail "the configuration folder was written to"
  ;;
msi)
  if ! command -v wixl >/dev/null || ! command -v msiinfo >/dev/null || ! command -v msibuild >/dev/null; then
    echo "SKIP: the MSI needs wixl and msitools"
    exit 77
  fi
  stage=$work/package/saldivo-1.0-win64
  mkdir -p "$stage/plugins/platforms" "$BUILD_DIR/packaging/windows"
  printf 'MZ' > "$stage/saldivo.exe"
  printf 'MZ' > "$stage/plugins/platforms/qwindows.dll"
  printf '\0\0\1\0\0\0' > "$BUILD_DIR/packaging/windows/saldivo.ico"
  msi=$work/saldivo-1.0-win64.msi
  (pack_msi 1.0 "$stage" "$msi") >/dev/null || fail "pack_msi failed"
  table() { msiinfo export "$msi" "$1" | tr -d '\r' | tail -n +4; }
  row() { # TABLE LINE: the table holds LINE as one of its rows
    grep -Fxq -- "$2" <<< "$(table "$1")" || fail "the $1 table lacks \"$2\": $(table "$1")"
  }
  tab=$'\t'
  row Property "UpgradeCode${tab}{0EC4B5B6-A8A5-41E4-A961-E993397B0783}"
  row Property "ARPNOREPAIR${tab}1"
  row Property "ARPNOMODIFY${tab}1"
  row Property "ProductLanguage${tab}1031"
  row Upgrade "{0EC4B5B6-A8A5-41E4-A961-E993397B0783}${tab}${tab}1.0${tab}${tab}513${tab}${tab}WIX_UPGRADE_DETECTED"
  template=$(msiinfo suminfo "$msi" | sed -n 's/^Template: //p')
  [ "$template" = "x64;1031" ] || fail "the summary's template is $template"
  subject=$(msiinfo suminfo "$msi" | sed -n 's/^Subject: //p')
  [ "$subject" = "Saldivo 1.0" ] || fail "the summary's subject is $subject"
  # The folders' components keep the GUIDs of earlier versions, in upper case.
  components=$(table Component | cut -f2 | sort | tr '\n' ' ')
  for guid in '{79662B5A-8839-4F56-BB23-CE942076F6B6}' '{7564E45B-597F-8C09-FD9E-2A3709D280E6}' \
              '{D8292434-7EF0-0D71-4326-648A423DD680}'; do
    grep -Fq "$guid" <<< "$components" || fail "no component $guid among $components"
  done
  [[ "$components" != *[a-f]* ]] || fail "component GUIDs in lower case: $components"
  # The folder is remembered in the registry and read back.
  row Registry "$(table Registry | cut -f1 | head -n1)${tab}2${tab}Software\Saldivo${tab}InstallDir${tab}[INSTALLDIR]${tab}RememberInstallDir"
  row AppSearch "INSTALLDIR${tab}RememberedInstallDir"
  row RegLocator "RememberedInstallDir${tab}2${tab}Software\Saldivo${tab}InstallDir${tab}18"
  # InstallLocation is set once the folder is final, before the entry is
  # written: type 51 (a property from formatted text), with wixl's 2048 (no
  # impersonation), which only deferred actions heed.
  row CustomAction "SetArpInstallLocation${tab}2099${tab}ARPINSTALLLOCATION${tab}[INSTALLDIR]${tab}"
  row InstallExecuteSequence "CostFinalize${tab}${tab}1000"
  row InstallExecuteSequence "SetArpInstallLocation${tab}${tab}1001"
  row InstallExecuteSequence "RegisterProduct${tab}${tab}6100"
  # A setup installation keeps it off.
  row RegLocator "SetupUninstaller${tab}2${tab}Software\Microsoft\Windows\CurrentVersion\Uninstall\Saldivo${tab}QuietUninstallString${tab}18"
  row LaunchCondition "Installed OR NOT SALDIVOSETUP${tab}Saldivo ist bereits mit dem Setup-Programm installiert. Entfernen Sie es zuerst unter Einstellungen > Apps > Installierte Apps oder mit dem Befehl [SALDIVOSETUP] und installieren Sie dann dieses Paket erneut."
  ;;
signing)
  if ! command -v osslsigncode >/dev/null || ! command -v openssl >/dev/null ||
     ! command -v x86_64-w64-mingw32-gcc >/dev/null; then
    echo "SKIP: signing needs osslsigncode, openssl and x86_64-w64-mingw32-gcc"
    exit 77
  fi
  # Small Windows programs and DLLs to sign, and files that are none.
  printf 'int main(void) { return 0; }\n' > "$work/program.c"
  printf '__declspec(dllexport) int answer(void) { return 42; }\n' > "$work/library.c"
  x86_64-w64-mingw32-gcc -o "$work/program.exe" "$work/program.c" || fail "no test program"
  x86_64-w64-mingw32-gcc -shared -o "$work/library.dll" "$work/library.c" || fail "no test DLL"
  make_copy() { # FOLDER: an installed copy as the build makes it, in small
    rm -rf "$1"
    mkdir -p "$1/plugins/platforms" "$1/translations"
    cp "$work/program.exe" "$1/saldivo.exe"
    cp "$work/library.dll" "$1/Qt6Core.dll"
    cp "$work/library.dll" "$1/plugins/platforms/qwindows.dll"
    printf '[Paths]\r\nPrefix = .\r\n' > "$1/qt.conf"
    printf 'Saldivo\n' > "$1/README.md"
    printf 'qm' > "$1/translations/qtbase_de.qm"
  }
  signed() { osslsigncode verify -CAfile "$work/certificate/ca.pem" -in "$1" >/dev/null 2>&1; }
  copy=$work/copy
  make_copy "$copy"
  program_files_expected="$copy/Qt6Core.dll
$copy/plugins/platforms/qwindows.dll
$copy/saldivo.exe"
  [ "$(program_files "$copy")" = "$program_files_expected" ] || fail "the program files are: $(program_files "$copy")"

  # Without a certificate nothing is signed and nothing changes.
  before=$(checksums "$copy")
  (unset SALDIVO_SIGN_PKCS12; sign_program_files "$copy") >/dev/null 2>&1 || fail "signing without a certificate failed"
  [ "$(checksums "$copy")" = "$before" ] || fail "without a certificate the copy changed"

  export SALDIVO_SIGN_PASSWORD=test-password-of-this-run
  bash "$source_dir/scripts/windows-test-certificate.sh" "$work/certificate" || fail "no test certificate"
  export SALDIVO_SIGN_PKCS12=$work/certificate/sign.p12 SALDIVO_SIGN_CA=$work/certificate/ca.pem
  for file in saldivo.exe Qt6Core.dll plugins/platforms/qwindows.dll; do
    ! signed "$copy/$file" || fail "$file verifies before it was signed"
  done
  (sign_program_files "$copy") >/dev/null || fail "sign_program_files failed"
  for file in saldivo.exe Qt6Core.dll plugins/platforms/qwindows.dll; do
    signed "$copy/$file" || fail "$file does not verify after signing"
  done
  for file in qt.conf README.md translations/qtbase_de.qm; do
    [ "$(grep " ./$file\$" <<< "$(checksums "$copy")")" = "$(grep " ./$file\$" <<< "$before")" ] ||
      fail "$file changed by the signing"
  done
  (verify_program_files "$copy" "the copy") 2>/dev/null || fail "the signed copy does not verify"

  # One program file left unsigned, in a folder of its own, fails the check
  # and is named.
  mkdir -p "$copy/plugins/styles"
  cp "$work/library.dll" "$copy/plugins/styles/qwindowsvistastyle.dll"
  if message=$( (verify_program_files "$copy" "the copy") 2>&1); then
    fail "a copy with an unsigned plugin verifies"
  else
    grep -q "plugins/styles/qwindowsvistastyle.dll does not verify" <<< "$message" ||
      fail "the unsigned plugin is not named: $message"
  fi
  rm -r "$copy/plugins/styles"
  rm "$copy/saldivo.exe"
  if message=$( (verify_program_files "$copy" "the copy") 2>&1); then
    fail "a copy without saldivo.exe verifies"
  else
    [ "$message" = "the copy holds no saldivo.exe" ] || fail "a copy without saldivo.exe gives: $message"
  fi
  ;;
printer)
  if [ "$(id -u)" -ne 0 ] || ! command -v cupsd >/dev/null || [ ! -x /usr/lib/cups/backend/cups-pdf ]; then
    echo "SKIP: the CUPS server of the tests needs root, cupsd and cups-pdf"
    exit 77
  fi
  machine() { env -u CUPS_SERVER "$@" 2>&1; }
  etc_before=$(checksums /etc/cups)
  default_before=$(machine lpstat -d)
  printers_before=$(machine lpstat -e)
  folder=$(pdf_folder)
  [ -d "$folder" ] && folder_before=there || folder_before=absent

  start_cups >/dev/null
  socket=$CUPS_SERVER
  [ -S "$socket" ] || fail "no socket at $socket"
  case $socket in "$BUILD_DIR"/* | /tmp/*) ;; *) fail "the socket is at $socket" ;; esac
  [ "$(lpstat -e)" = PDF ] || fail "the server of the tests has the printers: $(lpstat -e)"
  [ "$(lpstat -d)" = "no system default destination" ] || fail "a default printer is set: $(lpstat -d)"

  # A page printed on it lands as a PDF in the printer's folder, with the
  # job's title as the document's.
  printf 'Saldivo Druckprobe\n' > "$work/page.txt"
  pdfs_before=$(ls "$folder" 2>/dev/null)
  lp -d PDF -t "Saldivo Druckprobe" "$work/page.txt" >/dev/null || fail "the job was refused"
  pdf=
  for _ in $(seq 240); do
    pdf=$(comm -13 <(echo "$pdfs_before") <(ls "$folder" 2>/dev/null) | grep '\.pdf$' | head -n 1)
    [ -n "$pdf" ] && pdfinfo "$folder/$pdf" 2>/dev/null | grep -q '^Title: *(Saldivo Druckprobe)$' && break
    pdf=
    sleep 0.5
  done
  [ -n "$pdf" ] || fail "no PDF with the page in $folder (log: $BUILD_DIR/cups/log/error_log)"
  [ -z "$pdf" ] || rm -f "${folder:?}/$pdf"

  pid=${started[0]}
  spool=$cups_run
  stop_started
  started=()
  cups_run=
  ! kill -0 "$pid" 2>/dev/null || fail "the server still runs after the script"
  [ ! -e "$spool" ] || fail "the socket and spool are left in $spool"
  [ "$(checksums /etc/cups)" = "$etc_before" ] || fail "/etc/cups changed"
  [ "$(machine lpstat -d)" = "$default_before" ] || fail "the machine's default printer changed: $(machine lpstat -d)"
  [ "$(machine lpstat -e)" = "$printers_before" ] || fail "the machine's printers changed: $(machine lpstat -e)"
  [ -d "$folder" ] && folder_after=there || folder_after=absent
  [ "$folder_after" = "$folder_before" ] || fail "the PDF printer's folder $folder was $folder_before, is $folder_after"
  ;;
*)
  echo "unknown mode $mode" >&2
  exit 2
  ;;
esac

[ "$failures" -eq 0 ] || exit 1
echo "all checks passed"
