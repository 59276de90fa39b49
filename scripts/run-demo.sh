#!/usr/bin/env bash
# Starts the built program on a copy of the demo company, as the host would,
# so that a run never changes the files in the repository.
set -euo pipefail
binary=${1:?path of the saldivo binary}
repo=$(cd "$(dirname "$0")/.." && pwd)
token=$(sed -n 's/^SALDIVO_LAUNCH_TOKEN:STRING=//p' "$(dirname "$binary")/CMakeCache.txt")

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: the window needs a screen. On a machine without one, use a virtual screen:"
  echo "  xvfb-run -a -s '-screen 0 1280x1024x24' make run"
  exit 1
fi

scratch=${SALDIVO_DEMO_DIR:-/tmp/saldivo-demo}
rm -rf "$scratch"
mkdir -p "$scratch"
cp -r "$repo/examples/demo/." "$scratch/"
echo "Demo company in $scratch (BNWZW.TMP and the export files are written there)."
exec "$binary" "$scratch/STAMMD" "$token"
