#!/usr/bin/env bash
# make run's demo company: copied from examples/demo into a folder beside the
# build on the first run, kept as the program left it on the next, put back as
# shipped by --reset; without a display nothing starts and the hint says how.
# A stand-in program records its arguments and writes into the folder as the
# real one writes BNWZW.TMP.
#
#   run_demo_test.sh SOURCE_DIR
set -euo pipefail
source=${1:?source folder}
script=$source/scripts/run-demo.sh
shipped=$source/examples/demo/STAMMD

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build=$work/build
demo=$build/demo
mkdir -p "$build"
echo 'SALDIVO_LAUNCH_TOKEN:STRING=Ab3De' > "$build/CMakeCache.txt"
cat > "$build/saldivo" <<'PROGRAM'
#!/usr/bin/env bash
echo "$*" >> "$(dirname "$1")/started"
echo "stored line" >> "$(dirname "$1")/BNWZW.TMP"
PROGRAM
chmod +x "$build/saldivo"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
run() { env -u WAYLAND_DISPLAY DISPLAY=:99 bash "$script" "$@"; }

run "$build/saldivo" > "$work/out1"
cmp -s "$demo/STAMMD" "$shipped" || fail "the first run did not copy the demo company to $demo"
[ "$(cat "$demo/started")" = "$demo/STAMMD Ab3De" ] \
  || fail "the program was started as '$(cat "$demo/started")'"
grep -qF "$demo" "$work/out1" || fail "the first run does not name $demo: $(cat "$work/out1")"

run "$build/saldivo" > /dev/null
[ "$(cat "$demo/BNWZW.TMP")" = $'stored line\nstored line' ] \
  || fail "the second run did not keep what the first one wrote: $(cat "$demo/BNWZW.TMP")"

echo 'changed' > "$demo/STAMMD"
bash "$script" --reset "$build/saldivo" > /dev/null
cmp -s "$demo/STAMMD" "$shipped" || fail "--reset did not put the demo company back"
[ ! -e "$demo/BNWZW.TMP" ] && [ ! -e "$demo/started" ] || fail "--reset kept files of earlier runs or started the program"

rm -rf "$demo"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY bash "$script" "$build/saldivo" > "$work/out3" || status=$?
[ "$status" -eq 1 ] || fail "without a display the exit code is $status"
grep -qF "xvfb-run -a -s '-screen 0 1280x1024x24' make run" "$work/out3" || fail "no xvfb-run hint: $(cat "$work/out3")"
[ ! -e "$demo" ] || fail "without a display the demo company was copied anyway"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
