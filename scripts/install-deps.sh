#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
# Idempotent: packages that are already there are left alone.
# With the argument "fuzz" it adds clang and its sanitizer run-times.
set -euo pipefail

packages=(
  build-essential cmake make
  qt6-base-dev libgl-dev qt6-translations-l10n
  libqt6svg6                        # Qt's SVG plugins, which draw the window icon
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-liberation
  xvfb xauth x11-apps xdotool imagemagick poppler-utils
  dpkg-dev file desktop-file-utils lintian man-db # make package (dpkg-shlibdeps) and its checks
)
if [ "${1:-}" = fuzz ]; then
  packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
