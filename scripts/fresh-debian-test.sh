#!/usr/bin/env bash
# Proves the README's test command where nothing was installed by hand: a
# fresh Debian 12 root (debootstrap's minimal variant, then only git and make),
# a clone of this repository's HEAD in it, and `make test` run there as the
# README says. Arguments go to that make (e.g. WERROR=ON).
#
#   scripts/fresh-debian-test.sh [make arguments...]
#
# Environment: SALDIVO_DEBIAN_MIRROR (default http://deb.debian.org/debian).
#
# Needs root (it asks sudo otherwise). The machine is left as it was: the root
# lives in a temporary folder that goes with the script, and every mount is
# made in a mount namespace of the script's own, so none of them can outlive
# it or reach the machine's own /dev or /proc. What the root installs stays
# inside it.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
mirror="${SALDIVO_DEBIAN_MIRROR:-http://deb.debian.org/debian}"
security="${mirror%/debian}/debian-security"

log() { printf '== %s %s\n' "$(date +%T)" "$*"; }

if [ "$(id -u)" -ne 0 ]; then
  exec sudo --preserve-env=SALDIVO_DEBIAN_MIRROR bash "$0" "$@"
fi

# The one part of this script that needs something on the machine.
bash "$here/scripts/install-deps.sh" fresh

root="$(mktemp -d -p "${TMPDIR:-/var/tmp}" saldivo-fresh-debian.XXXXXX)"
# The root's own "/": the tests that write as an ordinary user must pass it.
chmod 0755 "$root"
# Processes a test left behind in the root would keep its folders busy.
end_root_processes() {
  local link pid
  for link in /proc/[0-9]*/root; do
    pid="${link#/proc/}"; pid="${pid%/root}"
    [ "$(readlink "$link" 2>/dev/null)" = "$root" ] && kill -9 "$pid" 2>/dev/null || true
  done
}
cleanup() {
  end_root_processes
  rm -rf --one-file-system "$root"
}
trap cleanup EXIT

log "Making a fresh Debian 12 root in $root"
debootstrap --variant=minbase bookworm "$root" "$mirror" > "$root.debootstrap.log" 2>&1 ||
  { cat "$root.debootstrap.log" >&2; rm -f "$root.debootstrap.log"; exit 1; }
rm -f "$root.debootstrap.log"
# As a Debian 12 machine is installed: the release with its updates and
# security fixes.
rm -f "$root/etc/apt/sources.list"
cat > "$root/etc/apt/sources.list.d/debian.sources" <<EOF
Types: deb
URIs: $mirror
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: $security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
cp /etc/resolv.conf "$root/etc/resolv.conf"
mkdir -p "$root/mnt/source"

# Inside a mount namespace of its own: the mounts end with it.
log "Installing git and make, cloning HEAD, running make test $*"
unshare --mount --propagation private bash -euo pipefail -s "$root" "$here" "$@" <<'INSIDE'
root="$1"; source="$2"; shift 2
mount -t proc proc "$root/proc"
mount --rbind /sys "$root/sys"
mount --rbind /dev "$root/dev"
mount -t tmpfs tmpfs "$root/dev/shm"
mount --bind -o ro "$source" "$root/mnt/source"
chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  LANG=C.UTF-8 bash -euo pipefail -s "$@" <<'CHROOT'
export DEBIAN_FRONTEND=noninteractive
apt-get update -q > /dev/null
apt-get install -y -q --no-install-recommends git make ca-certificates > /dev/null
git config --global --add safe.directory /mnt/source
git config --global --add safe.directory /mnt/source/.git
git clone -q /mnt/source /root/saldivo
cd /root/saldivo
make test "$@"
CHROOT
INSIDE
log "make test passed in a fresh Debian 12 root"
