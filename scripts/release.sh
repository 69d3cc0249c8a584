#!/usr/bin/env bash
# Makes the release of the commit checked out, in build-dist/: the Debian
# package for this machine's Debian release, the Windows installer, the
# source archive and SHA256SUMS. It refuses a checkout with changes that
# are not committed. Every file is to have the same bytes whatever the
# folder, the time, the user, the umask, the time zone, the locale and the
# number of build jobs (the README says how far that holds): the times in
# them are the commit's, no path of this machine is in them, the tools run
# with one umask, time zone and locale, and git with none of the maker's
# settings. The
# package is checked with lintian, the installer under Wine (an install, a
# start and an uninstall). With --no-windows, no installer.
#
#   bash scripts/release.sh [--no-windows]
set -euo pipefail
cd "$(dirname "$0")/.."
case ${1:-} in
  "") windows=1 ;;
  --no-windows) windows=0 ;;
  *)
    echo "usage: release.sh [--no-windows]" >&2
    exit 2
    ;;
esac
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

commit=$(plain_git rev-parse HEAD)
SOURCE_DATE_EPOCH=$(plain_git log -1 --format=%ct "$commit")
export SOURCE_DATE_EPOCH TZ=UTC LC_ALL=C.UTF-8
unset LANG LANGUAGE GZIP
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
  bash scripts/windows.sh --release
  cp build-windows/installer/*.exe "$dist/"
fi

(cd "$dist" && sha256sum -- * >SHA256SUMS)
step "Released in $dist"
cat "$dist/SHA256SUMS"
echo "Made on $(. /etc/os-release && echo "$PRETTY_NAME") with:"
dpkg-query -W -f='  ${Package} ${Version}\n' cmake ninja-build g++ binutils qt6-base-dev libcurl4-openssl-dev \
  libpcre2-dev g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev nsis gzip \
  2>/dev/null || true
if [ "$windows" -eq 1 ]; then
  echo "and the Windows libraries, from Debian's sources:"
  sed 's/^/  /' build-windows/libraries
fi
