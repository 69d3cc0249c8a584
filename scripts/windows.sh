#!/usr/bin/env bash
# Builds the Windows program on Debian 12 or 13 and writes its installer to
# build-windows/: Qt, PCRE2, libcurl and GoogleTest for Windows from Debian's
# source packages (once; kept outside the clone), the program and its tests
# cross-built with MinGW-w64, the tests run under Wine against a Linux
# sandbox, then the installer tried under Wine: a silent install, a start of
# the installed program, and an uninstall that must leave nothing behind.
# With --release, for scripts/release.sh: the program without its tests, and
# its installer, tried the same way; scripts/release.sh may have it sign the
# program, its uninstallers and its installer (AUTHENTICODE_* of
# scripts/release/authenticode.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
case ${1:-} in
  "") release=0 ;;
  --release) release=1 ;;
  *)
    echo "usage: windows.sh [--release]" >&2
    exit 2
    ;;
esac
# The time stamped into the installer's files: the commit's.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
source scripts/packages.sh
WINDOWS_PACKAGES=("${WINDOWS_BUILD_PACKAGES[@]}" dpkg-dev libgtest-dev
                  libcpp-httplib-dev libssl-dev xvfb xauth x11-utils fonts-dejavu-core)
# The tests sign in through squid, the company's proxy on Linux.
[ "$release" -eq 1 ] || WINDOWS_PACKAGES+=(squid)
[ "${AUTHENTICODE_MODE:-none}" = none ] || WINDOWS_PACKAGES+=("${SIGNING_PACKAGES[@]}")
ensure_packages "${BUILD_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"
ensure_cjk_font
source scripts/windows/libraries.sh
source scripts/windows/stage.sh
source scripts/release/authenticode.sh

started=$SECONDS
step() { echo "== $* ($((SECONDS - started)) s)"; }

source_version() { dpkg-query -W -f='${source:Version}' "$1"; }

step "Libraries for Windows"
windows_library qt qt6-base "$(source_version qt6-base-dev-tools)" recipe_qt6_base
windows_library pcre2 pcre2 "$(source_version libpcre2-dev)" recipe_pcre2
windows_library curl curl "$(source_version libcurl4-openssl-dev)" recipe_curl
windows_library googletest googletest "$(source_version libgtest-dev)" recipe_googletest
prefixes=("$qt" "$pcre2" "$curl" "$googletest")
# Their folders, named after the source version built and the recipe's
# digest: what a rebuild of the installer must match, which the version
# installed on this machine need not be (the archive may lack its source).
mkdir -p build-windows
printf '%s\n' "${prefixes[@]##*/}" | tee build-windows/libraries

# A release builds the program alone; otherwise its tests too, with the
# sandbox whose stand-ins they use.
host_targets=(zonivo_gbk_table_maker zonivo_icon_maker)
host_options=()
program=build-windows/release
program_options=()
if [ "$release" -eq 0 ]; then
  host_targets+=(zonivo-sandbox)
  host_options+=(-DZONIVO_DEMO=ON)
  program=build-windows/program
  program_options+=(-DZONIVO_TESTS=ON -DZONIVO_DEMO=ON
                    -DCMAKE_CROSSCOMPILING_EMULATOR="$PWD/scripts/windows/under-wine.sh")
fi

step "Tools for the build machine: ${host_targets[*]}"
cmake -S . -B build-windows/host -G Ninja -DCMAKE_BUILD_TYPE=Release "${host_options[@]}" >/dev/null
cmake --build build-windows/host --target "${host_targets[@]}" | show_progress tools

step "The program for Windows, in $program"
PKG_CONFIG_LIBDIR=$pcre2/lib/pkgconfig cmake -S . -B "$program" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$WINDOWS_TOOLCHAIN" -DCMAKE_BUILD_TYPE=Release \
  -DZONIVO_WINDOWS_PREFIXES="$(IFS=';' && echo "${prefixes[*]}")" \
  -DZONIVO_HOST_TOOLS="$PWD/build-windows/host" -DZONIVO_WERROR=ON \
  -DCMAKE_RUNTIME_OUTPUT_DIRECTORY="$PWD/$program/bin" "${program_options[@]}" >/dev/null
cmake --build "$program" | show_progress program

export WINEPREFIX=$PWD/build-windows/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ "$release" -eq 0 ]; then
  step "The tests under Wine"
  stage_runtime "$program/bin" "$qt" "$curl" Qt6Test.dll qoffscreen.dll
  export ZONIVO_WINE_FONTS=$PWD/build-windows/fonts
  make_font_folder "$ZONIVO_WINE_FONTS"
  xvfb-run -a -s "-screen 0 1280x800x24" bash scripts/windows/check-under-wine.sh tests "$program"
fi

step "The installer"
stage=build-windows/stage
rm -rf "$stage"
mkdir -p "$stage"
cp "$program/bin/zonivo-client.exe" "$stage/"
seal_pe "$stage/zonivo-client.exe"
stage_runtime "$stage" "$qt" "$curl"
installer=$(write_installer "$stage" "$program/platform/windows/zonivo-client.ico" \
  "$program/platform/windows/Release.nsh" build-windows/installer)
seal_pe "$installer"
echo "Installer: $installer ($(du -k "$installer" | cut -f 1) KiB)"
xvfb-run -a -s "-screen 0 1280x800x24" bash scripts/windows/check-under-wine.sh installer "$installer"
step "Done"
