#!/usr/bin/env bash
# Makes the release of the commit checked out twice, from two clones, and
# compares the files byte for byte. The second run differs from the first
# in the clone's folder, the date and the time of day (77 hours later,
# through libfaketime, whose shift of the files' own times is turned off,
# as a machine with another clock keeps them), the user (another user when
# run as root), the umask of its clone, the time zone, the locale, the
# number of build jobs, and git settings and an environment hostile to the
# source archive (core.autocrlf, tar.umask, a gzip command, an attributes
# file; GZIP). It takes the Windows libraries that the first run
# built from a copy of the cache in another folder. On a difference,
# diffoscope shows where, inside the installer too.
#
# With --sign-with, the first run signs the release with a test key and a
# test code-signing certificate on a SoftHSM token, both made here, and the
# second, unsigned, attaches the first's published signatures: every file,
# the signed ones and the apt repository too, must come out the same. The
# first release's signatures are then checked as its users meet them
# (tests/release/check-signed-release.sh).
#
#   bash scripts/reproduce.sh [--no-windows] [--sign-with]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
options=() signed=0
for option in "$@"; do
  case $option in
    --no-windows) options+=("$option") ;;
    --sign-with) signed=1 ;;
    *)
      echo "usage: reproduce.sh [--no-windows] [--sign-with]" >&2
      exit 2
      ;;
  esac
done
ensure_packages git faketime
[ "$signed" -eq 0 ] || ensure_packages "${SIGNING_PACKAGES[@]}" softhsm2 python3-jsonschema python3-yaml
if [ -n "$(git status --porcelain)" ]; then
  echo "A release is made of a commit; these changes are not committed:" >&2
  git status --short >&2
  exit 1
fi
commit=$(git rev-parse HEAD)
cache=${ZONIVO_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zonivo-windows}
work=$(mktemp -d "${TMPDIR:-/var/tmp}/zonivo-reproduce.XXXXXX")
chmod 755 "$work"
trap 'rm -rf "$work"' EXIT
started=$SECONDS

# Clone $1 of the commit, owned by user $2; its objects are copies, so that
# changing their owner leaves this repository's alone.
clone() {
  git clone -q --no-hardlinks --no-checkout . "$1"
  git -C "$1" checkout -q --detach "$commit"
  chown -R "$2": "$1"
}

# A copy in $1, owned by user $2, of the libraries that the first run used
# (its build-windows/libraries), with the cache's wanted/ links that lead
# to them; older builds in the cache stay out.
copy_cache() {
  local link built
  mkdir -p "$1/wanted"
  for link in "$cache"/wanted/*; do
    built=$(readlink -f "$link")
    grep -qxF "${built##*/}" "$first/build-windows/libraries" || continue
    [ -d "$1/${built##*/}" ] || cp -r "$built" "$1/"
    ln -s "$1/${built##*/}" "$1/wanted/${link##*/}"
  done
  chown -R "$2": "$1"
}

# As root, the second run is another user's: one made for it when missing.
user=$(id -un)
second_user=$user
if [ "$(id -u)" -eq 0 ]; then
  second_user=zonivo-reproduce
  id "$second_user" >/dev/null 2>&1 || useradd --system --no-create-home "$second_user"
fi
jobs=$(nproc)

first=$work/first/zonivo-client
second=$work/second/a-longer/folder-name/zonivo
mkdir -p "$(dirname "$first")" "$(dirname "$second")" "$work/home"
# The second maker's git settings are hostile to a source archive: line
# ends converted, modes masked, another compression, attributes of their own.
cat >"$work/home/.gitconfig" <<'SETTINGS'
[core]
	autocrlf = true
	attributesFile = ~/.gitattributes
[tar]
	umask = 0077
[tar "tar.gz"]
	command = gzip -1
SETTINGS
printf '* eol=crlf\n*.sh export-ignore\n' >"$work/home/.gitattributes"
chown -R "$second_user": "$work/home"
clone "$first" "$user"
(umask 077 && clone "$second" "$second_user")

first_options=("${options[@]}") second_options=("${options[@]}")
if [ "$signed" -eq 1 ]; then
  keys=$work/keys
  bash tests/release/make-test-keys.sh "$keys" pkcs11
  export SOFTHSM2_CONF=$keys/softhsm2.conf
  first_options+=(--sign-with "$keys")
  second_options+=(--attach-signatures "$first/build-dist")
fi

echo "== First run: $first, $user, umask 022, UTC, C.UTF-8, $jobs jobs ${first_options[*]}"
(cd "$first" && umask 022 && TZ=UTC LANG=C.UTF-8 LC_ALL= CMAKE_BUILD_PARALLEL_LEVEL=$jobs \
  ZONIVO_WINDOWS_CACHE=$cache bash scripts/release.sh "${first_options[@]}")
if [[ " ${options[*]} " != *" --no-windows "* ]]; then copy_cache "$work/cache" "$second_user"; fi

echo "== Second run: $second, $second_user, umask 077, UTC+8, C, $((jobs + 1)) jobs, 77 hours later," \
  "hostile git settings and GZIP=-1 ${second_options[*]}"
second_run="cd '$second' && umask 077 && TZ=CST-8 LANG=C LC_ALL=C CMAKE_BUILD_PARALLEL_LEVEL=$((jobs + 1)) \
  ZONIVO_WINDOWS_CACHE='$work/cache' HOME='$work/home' GZIP=-1 NO_FAKE_STAT=1 faketime -f +77h \
  bash scripts/release.sh ${second_options[*]}"
if [ "$second_user" = "$user" ]; then
  bash -c "$second_run"
else
  runuser -u "$second_user" -- bash -c "$second_run"
fi

# Where files $1 and $2 differ, by diffoscope, which reads into the Debian
# package and the archive. The installers are unpacked first (7-Zip reads
# NSIS), so that it names the program's file that differs and reads it.
show_difference() {
  local first_file=$1 second_file=$2
  if [[ $first_file == *.exe ]]; then
    ensure_packages p7zip-full
    7z x -y -o"$work/unpacked/first" "$first_file" >/dev/null
    7z x -y -o"$work/unpacked/second" "$second_file" >/dev/null
    first_file=$work/unpacked/first second_file=$work/unpacked/second
  fi
  diffoscope --text - --exclude-directory-metadata=recursive "$first_file" "$second_file" |
    head -n 200 || true
}

echo "== Compared after $((SECONDS - started)) s"
status=0
if ! diff -u "$first/build-dist/SHA256SUMS" "$second/build-dist/SHA256SUMS"; then
  status=1
elif ! diff -r "$first/build-dist" "$second/build-dist"; then
  # The signatures, the published key or the apt repository.
  status=1
fi
if [ "$status" -ne 0 ]; then
  ensure_packages diffoscope
  for file in "$first"/build-dist/*; do
    cmp -s "$file" "$second/build-dist/${file##*/}" || show_difference "$file" "$second/build-dist/${file##*/}"
  done
fi
cat "$first/build-dist/SHA256SUMS"
[ "$status" -eq 0 ] || exit "$status"
echo "The two releases are identical."
if [ "$signed" -eq 1 ]; then bash tests/release/check-signed-release.sh "$first/build-dist" "$keys/root.crt"; fi
