#!/usr/bin/env bash
# Started where no graphical desktop can be reached, the program says so on
# standard error, in German and English, and ends with exit code 1, without
# an abort; offscreen it needs no display and starts as usual.
#
#   no_desktop_test.sh BINARY
set -uo pipefail
binary=${1:?path of the saldivo binary}

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

expected='Saldivo: Das Programm braucht eine grafische Arbeitsoberfläche, es ist aber keine erreichbar.
Saldivo: the program needs a graphical desktop, but none can be reached.'

# name | environment settings | whether only the two lines may be written
cases=(
  "no display variable at all|-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM|only"
  "X11 asked for, no DISPLAY|-u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb|only"
  "Wayland, then X11 asked for, neither there|-u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=wayland;xcb|only"
  "a DISPLAY no X server answers|-u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:987|last"
  "a WAYLAND_DISPLAY no compositor answers|-u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=saldivo-nowhere|last"
)
for case in "${cases[@]}"; do
  IFS='|' read -r name settings lines <<< "$case"
  # shellcheck disable=SC2086 # the settings are words for env
  env $settings "$binary" "$work/STAMMD" token > "$work/out" 2> "$work/err"
  code=$?
  [ "$code" -eq 1 ] || fail "$name: exit code $code, not 1"
  [ -s "$work/out" ] && fail "$name: wrote to standard output: $(cat "$work/out")"
  if [ "$lines" = only ]; then
    [ "$(cat "$work/err")" = "$expected" ] || fail "$name: standard error was: $(cat "$work/err")"
  else
    [ "$(tail -n 2 "$work/err")" = "$expected" ] || fail "$name: standard error ended: $(tail -n 2 "$work/err")"
  fi
done

# Asked for help, the program writes its usage first; the start is refused all
# the same, here for want of a display.
usage='Aufruf: saldivo STAMMDATENDATEI SCHLÜSSEL
  Kassiro startet das Programm mit der Stammdatendatei des Betriebs und dem
  Aufrufschlüssel; von Hand gestartet, lehnt es den Aufruf ab (man saldivo).
Usage: saldivo MASTERFILE TOKEN
  Kassiro starts the program with the company'"'"'s master data file and the
  launch token; started by hand, it refuses the start (man saldivo).'
for option in --help -h; do
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$binary" "$option" > "$work/out" 2> "$work/err"
  code=$?
  [ "$code" -eq 1 ] || fail "$option without a display: exit code $code, not 1"
  [ "$(cat "$work/err")" = "$usage
$expected" ] || fail "$option: standard error was: $(cat "$work/err")"
done
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$binary" "$work/STAMMD" --help > "$work/out" 2> "$work/err"
[ "$(cat "$work/err")" = "$expected" ] || fail "--help as the token: standard error was: $(cat "$work/err")"

# A display that accepts the connection and never answers (a hung X server):
# the program gives up on it after a few seconds instead of waiting for ever.
# The listening socket takes connections by itself, without being asked to.
display=$((40000 + $$ % 20000))
perl -MIO::Socket::UNIX -e '
  my $server = IO::Socket::UNIX->new(Type => SOCK_STREAM(), Local => "\0/tmp/.X11-unix/X$ARGV[0]", Listen => 5)
    or die "no socket: $!";
  sleep 120;' "$display" &
silent=$!
for _ in $(seq 50); do
  grep -q "@/tmp/.X11-unix/X$display\$" /proc/net/unix && break
  sleep 0.1
done
env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb DISPLAY=":$display" timeout 60 "$binary" "$work/STAMMD" token \
  > "$work/out" 2> "$work/err"
code=$?
kill "$silent" 2> /dev/null
[ "$code" -eq 1 ] || fail "a display that does not answer: exit code $code, not 1"
[ "$(tail -n 2 "$work/err")" = "$expected" ] || fail "a display that does not answer: standard error ended: $(tail -n 2 "$work/err")"

# Offscreen the program starts without a display: it shows its refusal of the
# wrong launch token and waits for OK, until it is stopped here.
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen timeout 5 "$binary" "$work/STAMMD" token \
  > "$work/out" 2> "$work/err"
code=$?
[ "$code" -eq 124 ] || fail "offscreen: ended with $code instead of waiting for OK"
grep -q 'grafische' "$work/err" && fail "offscreen: refused for want of a desktop"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
