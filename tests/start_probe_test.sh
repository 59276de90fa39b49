#!/usr/bin/env bash
# The probe the start-up benchmark loads into the program reports the first
# shown window on descriptor 3 ("!" and the peak memory in KiB) and ends the
# program as "Ende" does: its main returns and the data folder's lock is
# gone, also when that first window is the notice of store lines not taken,
# which the start shows before the main loop runs.
#
#   start_probe_test.sh BINARY PROBE TOKEN MASTERFILE
set -uo pipefail
binary=${1:?path of the saldivo binary}
probe=${2:?path of the start probe}
token=${3:?launch token}
master=${4:?master data file}

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name | the store file's bytes ("" for none)
cases=(
  "a start without a store file|"
  "a start whose store file holds a line of no fund|99;12345678;1.00;;;;;;;;;;;;;;;;;;\r\n"
)
for case in "${cases[@]}"; do
  IFS='|' read -r name store <<< "$case"
  folder="$work/company"
  rm -rf "$folder" && mkdir -p "$folder"
  cp "$master" "$folder/STAMMD"
  [ -n "$store" ] && printf '%b' "$store" > "$folder/BNWZW.TMP"
  # The probe's answer goes to descriptor 3. A start that does not end is
  # stopped after a minute: far longer than any start takes.
  QT_QPA_PLATFORM=offscreen LD_PRELOAD="$probe" timeout 60 "$binary" "$folder/STAMMD" "$token" \
    3> "$work/report" > "$work/out" 2>&1
  code=$?
  [ "$code" -eq 0 ] || fail "$name: ended with $code, not 0 (124: it did not end): $(cat "$work/out")"
  grep -qE '^![0-9]+$' "$work/report" || fail "$name: reported '$(cat "$work/report")'"
  [ -e "$folder/BNWZW.LCK" ] && fail "$name: the lock BNWZW.LCK was left behind"
done

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all start probe checks passed"
