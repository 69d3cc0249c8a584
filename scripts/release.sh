#!/usr/bin/env bash
# Makes the release of the commit checked out, in build-dist/: the Debian
# package for this machine's Debian release, the Windows installer, the
# source archive, a .buildinfo for the package and one for the installer,
# winget's manifests and SHA256SUMS. It refuses a checkout with changes that
# are not committed. Every file is to have the same bytes whatever the
# folder, the time, the user, the umask, the time zone, the locale and the
# number of build jobs (the README says how far that holds): the times in
# them are the commit's, no path of this machine is in them, the tools run
# with one umask, time zone and locale, and git with none of the maker's
# settings. The package is checked with lintian, the installer under Wine
# (an install, a start and an uninstall). With --no-windows, no installer.
#
# With --sign-with DIR, the release is signed with the keys of folder DIR
# (the README says what it holds): SHA256SUMS.asc, the Windows program, its
# uninstallers and its installer with Authenticode, their signatures also
# apart in authenticode/, and the apt repository apt/ with the package
# added to the repository given with --apt-repository (a copy of it; by
# default a new one). With --attach-signatures DIR, the release is built
# unsigned and the signatures of the release published in DIR are
# attached: the files must come out as DIR's, byte for byte.
#
#   bash scripts/release.sh [--no-windows] [--sign-with DIR | --attach-signatures DIR]
#                           [--apt-repository DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
usage() {
  echo "usage: release.sh [--no-windows] [--sign-with DIR | --attach-signatures DIR] [--apt-repository DIR]" >&2
  exit 2
}
windows=1 signing=none keys="" published="" repository=""
while [ $# -gt 0 ]; do
  case $1 in
    --no-windows) windows=0 ;;
    --sign-with | --attach-signatures)
      [ $# -ge 2 ] && [ "$signing" = none ] || usage
      signing=${1#--}
      keys=$(cd "$2" && pwd) published=$keys
      shift
      ;;
    --apt-repository)
      [ $# -ge 2 ] || usage
      repository=$(cd "$2" && pwd)
      shift
      ;;
    *) usage ;;
  esac
  shift
done
# Git with none of the maker's settings or environment: their core.autocrlf,
# tar.umask, attributes file or log format would change what it writes.
plain_git() {
  env -i PATH="$PATH" HOME=/nonexistent GIT_CONFIG_NOSYSTEM=1 GIT_CONFIG_GLOBAL=/dev/null git "$@"
}

# The source archive of commit $1 as $2, its files under the folder $3: from a
# repository of its own that borrows this one's objects, so that neither
# this repository's settings nor its own attributes (.git/info) change a
# byte, compressed by gzip without the maker's GZIP options.
source_archive() {
  local commit=$1 archive=$2 prefix=$3 scratch objects
  scratch=$(mktemp -d)
  objects=$(cd "$(git rev-parse --git-common-dir)/objects" && pwd)
  plain_git init -q --bare "$scratch/source.git"
  echo "$objects" >"$scratch/source.git/objects/info/alternates"
  plain_git --git-dir="$scratch/source.git" archive --format=tar --prefix="$prefix/" "$commit" |
    env -i PATH="$PATH" gzip -9n >"$archive"
  rm -rf "$scratch"
}

if [ -n "$(plain_git status --porcelain)" ]; then
  echo "A release is made of a commit; these changes are not committed:" >&2
  plain_git status --short >&2
  exit 1
fi
source scripts/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" git dpkg-dev file lintian
[ "$signing" = none ] || ensure_packages "${SIGNING_PACKAGES[@]}"
source scripts/release/buildinfo.sh
source scripts/release/winget.sh
source scripts/release/openpgp.sh
source scripts/release/apt-repository.sh
# Where the release is published: the installers under one folder per
# version, the apt repository under apt/.
publish_url=${ZONIVO_PUBLISH_URL:-https://www.zonivo.com/download}

commit=$(plain_git rev-parse HEAD)
SOURCE_DATE_EPOCH=$(plain_git log -1 --format=%ct "$commit")
export SOURCE_DATE_EPOCH TZ=UTC LC_ALL=C.UTF-8
unset LANG LANGUAGE GZIP
# The other locale settings do nothing beside LC_ALL, but the .buildinfo
# would record them.
for setting in $(compgen -e); do
  [[ $setting != LC_* || $setting == LC_ALL ]] || unset "$setting"
done
umask 022
started=$SECONDS
step() { echo "== $* ($((SECONDS - started)) s)"; }

dist=build-dist
rm -rf "$dist"
mkdir -p "$dist"

step "The Debian package"
build=build-release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZONIVO_WERROR=ON >/dev/null
cmake --build "$build"
rm -rf "$build/package"
(cd "$build" && cpack -B "$PWD/package" >/dev/null)
cp "$build"/package/zonivo-client_*.deb "$dist/"
bash tests/install/check-package.sh "$dist"/zonivo-client_*.deb

step "The source archive"
version=$(cat "$build/version")
source_archive "$commit" "$dist/zonivo-client-$version.tar.gz" "zonivo-client-$version"

if [ "$windows" -eq 1 ]; then
  step "The Windows installer"
  case $signing in
    none) export AUTHENTICODE_MODE=none ;;
    sign-with) export AUTHENTICODE_MODE=sign AUTHENTICODE_KEYS=$keys AUTHENTICODE_SIGNATURES=$PWD/$dist/authenticode ;;
    attach-signatures) export AUTHENTICODE_MODE=attach AUTHENTICODE_SIGNATURES=$published/authenticode ;;
  esac
  bash scripts/windows.sh --release
  if [ "$signing" = attach-signatures ]; then
    mkdir -p "$dist/authenticode"
    cp "$published"/authenticode/*.p7s "$dist/authenticode/"
  fi
  installer=$(ls build-windows/installer/*.exe)
  cp "$installer" "$dist/"
  installer=$dist/${installer##*/}
  write_winget_manifests "$dist/winget" "$version" "$installer" "$publish_url/$version/${installer##*/}"
fi

step "The build environments"
deb=$(ls "$dist"/zonivo-client_*.deb)
deb_version=$(dpkg-deb -f "$deb" Version)
mapfile -t essential < <(dpkg-query -W -f='${Package} ${Essential}\n' | awk '$2 == "yes" { print $1 }')
build_depends=("${BUILD_PACKAGES[@]}" git dpkg-dev file gzip "${essential[@]}")
write_buildinfo "$dist/zonivo-client_${deb_version}_amd64.buildinfo" "$deb" "$deb_version" "" \
  "${build_depends[@]}"
if [ "$windows" -eq 1 ]; then
  write_buildinfo "$dist/zonivo-client_${version}_windows-x64.buildinfo" "$installer" "$version" \
    "$(windows_built_using)" "${build_depends[@]}" "${WINDOWS_BUILD_PACKAGES[@]}"
fi

# Every file of the release but the apt repository, which its Release files
# cover, in an order that no locale changes.
(cd "$dist" && find . \( -path ./apt -o -name 'SHA256SUMS*' \) -prune -o -type f -printf '%P\n' | LC_ALL=C sort |
  xargs -d '\n' sha256sum -- >SHA256SUMS)

case $signing in
  sign-with)
    step "Signatures with the release key"
    openpgp_start "$keys/release-key.asc"
    # The imported secret key goes with the run, however it ends.
    trap openpgp_stop EXIT
    openpgp_detach_sign "$dist/SHA256SUMS" "$dist/SHA256SUMS.asc"
    openpgp_export "$dist/zonivo-release-key.asc"
    ;;
  attach-signatures)
    step "The published signatures of $published"
    cp "$published/zonivo-release-key.asc" "$dist/"
    openpgp_verify "$dist/SHA256SUMS" "$published/SHA256SUMS.asc" "$dist/zonivo-release-key.asc"
    cp "$published/SHA256SUMS.asc" "$dist/"
    ;;
esac
if [ "$signing" != none ]; then
  step "The apt repository"
  if [ -n "$repository" ]; then cp -r "$repository" "$dist/apt"; fi
  mkdir -p "$dist/apt"
  apt_add_package "$dist/apt" "$deb"
  suite=$(suite_of "${deb##*/}")
  if [ "$signing" = sign-with ]; then
    apt_sign_suite "$dist/apt" "$suite"
  else
    apt_attach_signatures "$dist/apt" "$suite" "$published/apt" "$dist/zonivo-release-key.asc"
  fi
  apt_write_source "$dist/apt" "$publish_url/apt" "$dist/zonivo-release-key.asc"
fi

step "Released in $dist"
cat "$dist/SHA256SUMS"
if [ "$signing" = none ]; then
  echo "This release is not signed: no OpenPGP signature, no Authenticode, no apt repository."
fi
echo "Made on $(. /etc/os-release && echo "$PRETTY_NAME"); the build environments are in $dist/*.buildinfo."
