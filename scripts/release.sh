#!/usr/bin/env bash
# Makes the release of the commit checked out, in build-dist/: the Debian
# package for this machine's Debian release, the Windows installer, the
# source archive and SHA256SUMS. It refuses a checkout with changes that
# are not committed. Every file is to have the same bytes whatever the
# folder, the time, the user, the umask, the time zone, the locale and the
# number of build jobs (the README says how far that holds): the times in
# them are the commit's, no path of this machine is in them, and the tools
# run with one umask, time zone and locale. The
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
if [ -n "$(git status --porcelain)" ]; then
  echo "A release is made of a commit; these changes are not committed:" >&2
  git status --short >&2
  exit 1
fi
source scripts/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" git dpkg-dev file lintian

SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH TZ=UTC LC_ALL=C.UTF-8
unset LANG LANGUAGE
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
git archive --format=tar --prefix="zonivo-client-$version/" HEAD | gzip -9n >"$dist/zonivo-client-$version.tar.gz"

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
