#!/usr/bin/env bash
# Repeats a newcomer's path on a fresh Debian of the named release: makes a
# minimal folder with debootstrap (git, ca-certificates and sudo only), clones
# this repository into it as an ordinary user with sudo, and runs the README's
# two commands there, then the package script and an install of its package,
# an install from the signed apt repository and an upgrade, then the
# Windows script, a release, and a release made twice as root and compared.
# STEPS names fewer of them (run test package apt windows release
# reproduce). For people, not for CI: it needs root, the Debian archive and
# about 30 GB.
#
#   sudo bash scripts/newcomer.sh trixie [folder]     (or bookworm)
#   sudo STEPS=windows bash scripts/newcomer.sh bookworm
set -euo pipefail
release=${1:?usage: newcomer.sh bookworm|trixie [folder]}
root=${2:-/var/tmp/zonivo-newcomer-$release}
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
repo=$(cd "$(dirname "$0")/.." && pwd)
steps=" ${STEPS:-run test package apt windows release reproduce} "
command -v debootstrap >/dev/null || apt-get install -y -q debootstrap

if [ ! -e "$root/etc/debian_version" ]; then
  echo "== debootstrap $release into $root"
  debootstrap --variant=minbase --include=git,ca-certificates,sudo "$release" "$root" "$mirror"
fi

mounts=(proc sys dev dev/pts dev/shm tmp/.X11-unix)
cleanup() {
  local m
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
    m=${mounts[i]}
    mountpoint -q "$root/$m" && umount -l "$root/$m"
  done
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
  return 0
}
trap cleanup EXIT
for m in "${mounts[@]}"; do
  mkdir -p "$root/$m" "/$m"
  mountpoint -q "$root/$m" || mount --bind "/$m" "$root/$m"
done
cp /etc/resolv.conf "$root/etc/resolv.conf"
grep -q "$(hostname)" "$root/etc/hosts" 2>/dev/null || echo "127.0.1.1 $(hostname)" >>"$root/etc/hosts"

# A display for the run command, shared with the folder through its socket.
display=:77
if command -v Xvfb >/dev/null; then
  Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp &
  xvfb_pid=$!
fi

inside() { chroot "$root" /usr/bin/env -i HOME=/home/newcomer PATH=/usr/sbin:/usr/bin:/sbin:/bin \
  DISPLAY="$display" LANG=C.UTF-8 su newcomer -s /bin/bash -c "$1"; }

chroot "$root" id newcomer >/dev/null 2>&1 || chroot "$root" useradd -m -s /bin/bash newcomer
echo 'newcomer ALL=(ALL) NOPASSWD:ALL' >"$root/etc/sudoers.d/newcomer"
rm -rf "$root/home/newcomer/zonivo"
git clone -q "$repo" "$root/home/newcomer/zonivo"
chroot "$root" chown -R newcomer: /home/newcomer/zonivo

timed() {
  local what=$1 start status=0
  shift
  [[ $steps == *" ${what%% *} "* ]] || return 0
  start=$(date +%s)
  echo "== $what"
  "$@" || status=$?
  echo "== $what: exit $status after $(($(date +%s) - start)) s"
  return $status
}

# The run command starts the program; it counts as passed when the program is
# still up after 20 s. Where xwd is at hand, a picture of the screen is taken
# meanwhile, to look at.
shot=/var/tmp/newcomer-$release.xwd
if [[ $steps == *" run "* ]] && command -v xwd >/dev/null && [ -n "${xvfb_pid:-}" ]; then
  (for _ in $(seq 900); do pgrep -x zonivo-client >/dev/null && break; sleep 1; done
    sleep 8
    xwd -root -display "$display" -silent -out "$shot" && echo "== screen of the run command: $shot") &
fi
timed "run command" inside 'cd ~/zonivo && { timeout 900 bash scripts/run.sh & pid=$!; }
  while kill -0 $pid 2>/dev/null && ! pgrep -u newcomer -x zonivo-client >/dev/null; do sleep 2; done
  sleep 20
  pgrep -u newcomer -x zonivo-client >/dev/null || { wait $pid; exit 1; }
  pkill -u newcomer -x zonivo-client'
timed "test command" inside 'cd ~/zonivo && bash scripts/test.sh'
timed "package" inside 'cd ~/zonivo && bash scripts/package.sh &&
  sudo apt-get install -y -q ./build-package/zonivo-client_*.deb &&
  dpkg -s zonivo-client | grep -E "^(Version|Depends|Recommends):"'
timed "apt repository: install and upgrade" inside 'cd ~/zonivo && bash tests/release/check-apt-upgrade.sh'
timed "windows installer" inside 'cd ~/zonivo && bash scripts/windows.sh'
timed "release" inside 'cd ~/zonivo && bash scripts/release.sh'
timed "reproduce" inside 'cd ~/zonivo && sudo bash scripts/reproduce.sh'
echo "== all passed on $release"
