#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
# Idempotent: packages that are already there are left alone.
#   install-deps.sh           the Linux program, its tests and benchmarks
#   install-deps.sh fuzz      also clang and its sanitizer run-times
#   install-deps.sh fresh     also debootstrap, for the test in a fresh Debian
#                             root (scripts/fresh-debian-test.sh)
#   install-deps.sh windows   also what scripts/build-windows.sh needs: the
#                             cross compiler, Wine, NSIS, a private CUPS server
#                             with its PDF printer (the Linux packages too: the
#                             Windows program is driven by a Linux test), wixl
#                             and osslsigncode for the MSI and the signatures
set -euo pipefail

packages=(
  build-essential cmake make
  qt6-base-dev libgl-dev qt6-translations-l10n
  libqt6svg6                        # Qt's SVG plugins, which draw the window icon
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  valgrind                          # the benchmarks count instructions under callgrind
  libxcb1-dev libxcb-xtest0-dev     # the benchmarks click and watch windows on the X server
  fonts-liberation
  xvfb xauth x11-apps xdotool imagemagick poppler-utils
  dbus-daemon at-spi2-core python3-gi gir1.2-atspi-2.0 # a test listens to the window as a screen reader does
  cups-daemon cups-client           # a CUPS server of a test's own, whose printers Qt's dialog lists;
  cups                              # its raw queues print through the socket backend, which comes with cups
  dpkg-dev file desktop-file-utils lintian man-db # make package (dpkg-shlibdeps) and its checks
)
case "${1:-}" in
  "") ;;
  fuzz) packages+=(clang libclang-rt-14-dev) ;;
  fresh) packages+=(debootstrap) ;;
  windows)
    packages+=(
      ninja-build perl python3 qt6-base-dev-tools
      g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
      wine wine64 nsis zip librsvg2-bin wixl msitools osslsigncode openssl
      x11-utils cups cups-client cups-bsd printer-driver-cups-pdf
    ) ;;
  *) echo "unknown set of packages: $1" >&2; exit 2 ;;
esac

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
