#!/usr/bin/env bash
# A Debian user's path through the apt repository, on this system (a fresh
# one: it installs and removes the package, through sudo): the release of
# the commit checked out, signed with a test key, is published into a
# repository served over HTTP on loopback; the README's lines add the
# repository; apt-get installs zonivo-client with its dependencies. Then
# version 1.0.1, from a test commit on a clone, is published into the same
# repository, and apt-get upgrade must take it. At its end the package, the
# source and the keyring are removed again.
#
#   bash tests/release/check-apt-upgrade.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/packages.sh
ensure_packages python3 wget git
work=$(mktemp -d "${TMPDIR:-/var/tmp}/zonivo-apt.XXXXXX")
server=""
cleanup() {
  [ -z "$server" ] || kill "$server"
  sudo apt-get purge -y -q zonivo-client >/dev/null 2>&1 || true
  sudo rm -f /etc/apt/sources.list.d/zonivo.sources /etc/apt/keyrings/zonivo-archive-keyring.gpg
  rm -rf "$work"
}
trap cleanup EXIT

# A package installed before, by the package script, would leave apt
# nothing to install.
sudo apt-get purge -y -q zonivo-client >/dev/null 2>&1 || true
bash tests/release/make-test-keys.sh "$work/keys" p12
mkdir -p "$work/served"
python3 -u -m http.server --bind 127.0.0.1 --directory "$work/served" 0 >"$work/server.log" 2>&1 &
server=$!
for _ in $(seq 50); do grep -q ' port ' "$work/server.log" && break; sleep 0.1; done
url=http://127.0.0.1:$(sed -n 's/.* port \([0-9]*\).*/\1/p' "$work/server.log" | head -n 1)

# Releases the checkout $1 into the served repository.
publish() {
  (cd "$1" && ZONIVO_PUBLISH_URL=$url bash scripts/release.sh --no-windows --sign-with "$work/keys" \
    ${2:+--apt-repository "$2"})
  rm -rf "$work/served/apt"
  cp -r "$1/build-dist/apt" "$work/served/apt"
}
installed() { dpkg-query -W -f='${Version}' zonivo-client 2>/dev/null || true; }

echo "== 1.0.0 published and installed with the README's lines"
publish .
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
# The README's lines, from the one that adds the keyring to the install.
awk '/^    sudo install -d -m 0755 \/etc\/apt\/keyrings/ { on = 1 } on && /^$/ { exit } on { print substr($0, 5) }' \
  README.md | sed "s|https://www.zonivo.com/download|$url|g" >"$work/readme-lines.sh"
cat "$work/readme-lines.sh"
grep -q 'apt-get install' "$work/readme-lines.sh" || { echo "The README has no lines that add the repository" >&2; exit 1; }
sed -i 's/apt-get install /apt-get install -y /' "$work/readme-lines.sh"
bash -e "$work/readme-lines.sh"
first=$(installed)
echo "installed: zonivo-client $first"
[[ $first == 1.0.0+deb* ]] || { echo "apt-get did not install 1.0.0" >&2; exit 1; }
grep -q "^Suites: $codename$" /etc/apt/sources.list.d/zonivo.sources

echo "== 1.0.1 from a test commit, published into the same repository"
git clone -q . "$work/next"
sed -i 's/^project(zonivo-client VERSION 1\.0\.0 /project(zonivo-client VERSION 1.0.1 /' "$work/next/CMakeLists.txt"
git -C "$work/next" -c user.name=Test -c user.email=test@zonivo.invalid commit -qam "Version 1.0.1, to test an upgrade"
publish "$work/next" "$work/served/apt"
sudo apt-get update -q
sudo env DEBIAN_FRONTEND=noninteractive apt-get upgrade -y -q
second=$(installed)
echo "installed: zonivo-client $second"
[[ $second == 1.0.1+deb* ]] || { echo "apt-get upgrade did not take 1.0.1" >&2; exit 1; }
echo "apt-get installed $first from the repository and upgraded it to $second."
