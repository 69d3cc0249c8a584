#!/usr/bin/env bash
# Checks a signed release in folder $1 as its users meet it, the test root
# of its code-signing certificate being $2: SHA256SUMS and its signature by
# the published key; the installer's Authenticode signature; winget's
# manifests against winget's schemas; and the apt repository, served over
# HTTP on loopback to an apt of the check's own, from which apt takes the
# package. Then what must be refused, with gpgv's, osslsigncode's or apt's
# own error: SHA256SUMS changed after signing, the installer changed after
# signing, the repository signed with another key, a Packages file changed
# after signing, and a package changed after publishing.
#
#   bash tests/release/check-signed-release.sh build-dist root.crt
set -euo pipefail
dist=$(cd "$1" && pwd) root=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/packages.sh"
ensure_packages gnupg gpgv osslsigncode python3-jsonschema python3-yaml
work=$(mktemp -d)
server=""
trap '[ -z "$server" ] || kill "$server"; gpgconf --homedir "$work/gnupg" --kill gpg-agent 2>/dev/null; rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}
# Runs the command after "--" and expects it to fail with output matching
# pattern $1; the output is shown either way.
refused() {
  local pattern=$1 output status=0
  shift 2
  output=$("$@" 2>&1) || status=$?
  echo "$output" | sed 's/^/    /'
  [ "$status" -ne 0 ] && echo "$output" | grep -qE "$pattern"
}

mkdir -m 700 "$work/gnupg"
gpg --homedir "$work/gnupg" --batch --quiet --dearmor <"$dist/zonivo-release-key.asc" >"$work/keyring.gpg"

echo "== SHA256SUMS, its signature, and every file it lists"
gpgv --keyring "$work/keyring.gpg" "$dist/SHA256SUMS.asc" "$dist/SHA256SUMS" || fail "gpgv refuses SHA256SUMS.asc"
(cd "$dist" && sha256sum --check --quiet SHA256SUMS) || fail "a file does not match SHA256SUMS"
cp "$dist/SHA256SUMS" "$dist/SHA256SUMS.asc" "$work/"
sed -i '1s/^./0/' "$work/SHA256SUMS"
refused 'BAD signature' -- gpgv --keyring "$work/keyring.gpg" "$work/SHA256SUMS.asc" "$work/SHA256SUMS" ||
  fail "gpgv accepts SHA256SUMS changed after signing"

installer=$(find "$dist" -maxdepth 1 -name '*-setup.exe')
if [ -n "$installer" ]; then
  echo "== The installer's Authenticode signature"
  osslsigncode verify -CAfile "$root" -in "$installer" >/dev/null || fail "osslsigncode refuses the installer"
  for name in zonivo-client.exe uninstall-user.exe uninstall-admin.exe "${installer##*/}"; do
    [ -s "$dist/authenticode/$name.p7s" ] || fail "no detached signature of $name"
  done
  cp "$installer" "$work/changed.exe"
  printf 'Z' | dd of="$work/changed.exe" bs=1 seek=4096 conv=notrunc status=none
  refused 'MISMATCH|mismatch|Failed' -- osslsigncode verify -CAfile "$root" -in "$work/changed.exe" ||
    fail "osslsigncode accepts the installer changed after signing"

  echo "== winget's manifests against winget's schemas"
  python3 "$here/check-winget-manifests.py" "$here/winget-schemas" "$dist/winget" "$installer" ||
    fail "winget's manifests"
fi

echo "== The apt repository, served on loopback"
mkdir -p "$work/served"
cp -r "$dist/apt" "$work/served/apt"
python3 -u -m http.server --bind 127.0.0.1 --directory "$work/served" 0 >"$work/server.log" 2>&1 &
server=$!
for _ in $(seq 50); do grep -q 'port' "$work/server.log" && break; sleep 0.1; done
port=$(sed -n 's/.* port \([0-9]*\).*/\1/p' "$work/server.log" | head -n 1)
deb=$(find "$dist" -maxdepth 1 -name '*.deb')
suite=$(dpkg-deb -f "$deb" Version | sed -e 's/.*+deb12$/bookworm/' -e 's/.*+deb13$/trixie/')

# An apt of the check's own: the repository's zonivo.sources for this suite,
# its keyring, and lists and a cache of its own.
apt_state() {
  local state=$work/apt-$1
  rm -rf "$state"
  mkdir -p "$state/sources" "$state/lists/partial" "$state/archives/partial" "$state/download"
  sed -e "s|^URIs: .*|URIs: http://127.0.0.1:$port/apt|" -e "s|^Suites: CODENAME|Suites: $suite|" \
    -e "s|^Signed-By: .*|Signed-By: $work/served/apt/zonivo-archive-keyring.gpg|" \
    "$work/served/apt/zonivo.sources" >"$state/sources/zonivo.sources"
  echo "-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts=$state/sources -o Dir::State::Lists=$state/lists
        -o Dir::Cache=$state -o Dir::Cache::Archives=$state/archives -o Dir::State::status=/dev/null
        -o Debug::NoLocking=true -o APT::Sandbox::User=$(id -un) -o Acquire::Languages=none"
}
# apt-get update, then apt-get download of the package, with the state $1.
apt_take() {
  local options
  read -r -d '' -a options < <(apt_state "$1") || true
  apt-get "${options[@]}" -q update || return
  (cd "$work/apt-$1/download" && apt-get "${options[@]}" -q download zonivo-client)
}

if apt_take good >/dev/null && cmp -s "$work/apt-good/download/${deb##*/}" "$deb"; then
  echo "apt takes ${deb##*/} from the repository"
else
  fail "apt does not take the package from the repository"
fi

echo "-- signed with another key"
gpg --homedir "$work/gnupg" --batch --quiet --passphrase '' \
  --quick-gen-key 'Another Key <other@zonivo.invalid>' ed25519 sign never 2>/dev/null
dists=$work/served/apt/dists/$suite
cp "$dists/InRelease" "$dists/Release.gpg" "$work/"
gpg --homedir "$work/gnupg" --batch --yes --quiet --clearsign --output "$dists/InRelease" "$dists/Release"
gpg --homedir "$work/gnupg" --batch --yes --quiet --armor --detach-sign --output "$dists/Release.gpg" "$dists/Release"
refused 'NO_PUBKEY|not signed' -- apt_take other-key || fail "apt takes a repository signed with another key"
cp "$work/InRelease" "$work/Release.gpg" "$dists/"

echo "-- a Packages file changed after signing"
packages=$dists/main/binary-amd64/Packages
cp "$packages" "$packages.gz" "$work/"
sed -i 's/^Priority: optional/Priority: required/' "$packages"
gzip -9n <"$packages" >"$packages.gz"
refused 'Hash Sum mismatch|unexpected size' -- apt_take packages || fail "apt takes a changed Packages file"
cp "$work/Packages" "$work/Packages.gz" "$dists/main/binary-amd64/"

echo "-- a package changed after publishing"
published=$(find "$work/served/apt/pool" -name "${deb##*/}")
printf 'Z' | dd of="$published" bs=1 seek=2000 conv=notrunc status=none
refused 'Hash Sum mismatch|unexpected size|Checksum' -- apt_take package || fail "apt takes a changed package"
[ ! -e "$work/apt-package/download/${deb##*/}" ] || fail "apt kept the changed package"

[ "$failures" -eq 0 ] || exit 1
echo "The signed release passes its checks, and each change is refused."
