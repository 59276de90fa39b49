#!/usr/bin/env bash
# What scripts/build-windows.sh does around the build leaves the machine as
# it was.
#
#   windows_build_test.sh sources SOURCE_DIR
#       the sources list of the build's own, made from apt's configuration
#       folder: a source entry for each entry of binary packages, nothing
#       written where the entries come from.
#   windows_build_test.sh printer SOURCE_DIR
#       the CUPS server of the tests: its printer PDF prints into a PDF, it is
#       no default printer, and once the script ends the server, its socket
#       and spool are gone, and the machine's CUPS configuration, printers and
#       default printer are as before; skipped (exit 77) without root or
#       without cupsd and cups-pdf.
set -uo pipefail
mode=${1:?sources or printer}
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
