#!/usr/bin/env bash
# Starts the built program on the demo company, as the host would, in a data
# folder beside the build (BUILD_DIR/demo, or SALDIVO_DEMO_DIR), so that a run
# never changes the files in the repository and what is entered stays for the
# next run. The folder is copied from examples/demo only when it is not there.
#
#   run-demo.sh BINARY           start BINARY on the demo company
#   run-demo.sh --reset BINARY   put the demo company back as shipped, start nothing
set -euo pipefail
reset=false
if [ "${1:-}" = --reset ]; then
  reset=true
  shift
fi
binary=${1:?path of the saldivo binary}
repo=$(cd "$(dirname "$0")/.." && pwd)
demo=$(realpath -m "${SALDIVO_DEMO_DIR:-$(dirname "$binary")/demo}")

# Copies into a fresh folder and renames it into place, so an interrupted copy
# never leaves a half demo company that later runs would take as the real one.
copy_demo() {
  rm -rf "$demo" "$demo.new"
  mkdir -p "$(dirname "$demo")"
  cp -r "$repo/examples/demo" "$demo.new"
  mv "$demo.new" "$demo"
}

if $reset; then
  copy_demo
  echo "Demo company reset in $demo."
  exit 0
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: the window needs a screen. On a machine without one, use a virtual screen:"
  source "$repo/scripts/xvfb-run.sh"
  echo "  xvfb-run -a -s '-screen 0 $virtual_screen' make run"
  exit 1
fi

token=$(sed -n 's/^SALDIVO_LAUNCH_TOKEN:STRING=//p' "$(dirname "$binary")/CMakeCache.txt")
if [ ! -d "$demo" ]; then
  copy_demo
  echo "Demo company copied to $demo; what you enter stays there (make demo-reset starts afresh)."
else
  echo "Demo company in $demo, as the last run left it (make demo-reset starts afresh)."
fi
exec "$binary" "$demo/STAMMD" "$token"
