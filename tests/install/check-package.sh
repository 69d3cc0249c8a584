#!/usr/bin/env bash
# Makes the Debian package of the build given as the argument, or takes the
# package given instead, and checks it with the distribution's own checker.
# Unpacks it and checks that it holds the executable, desktop entry, icon,
# metainfo and manual page, that its version names the project's version
# and the Debian release, that its dependencies were computed and name
# libcurl and a CJK font, that it recommends Qt's Wayland platform, and
# that the program runs far enough to say that there is no display, or
# that the display named does not answer.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
case $1 in
  *.deb) deb=$1 ;;
  *)
    cpack --config "$1/CPackConfig.cmake" -B "$work/out" > /dev/null
    deb=$(ls "$work"/out/zonivo-client_*.deb)
    ;;
esac
if ! report=$(lintian --fail-on error,warning "$deb" 2>&1); then
  echo "lintian finds errors or warnings in the package:" >&2
  echo "$report" >&2
  exit 1
fi
dpkg-deb -x "$deb" "$work/root"
for file in usr/bin/zonivo-client usr/share/applications/com.zonivo.Client.desktop \
    usr/share/icons/hicolor/scalable/apps/com.zonivo.Client.svg \
    usr/share/metainfo/com.zonivo.Client.metainfo.xml usr/share/man/man1/zonivo-client.1.gz; do
  test -f "$work/root/$file" || { echo "missing from the package: $file" >&2; exit 1; }
done
version=$(dpkg-deb -f "$deb" Version)
upstream=${version%+deb*}
[ "$version" = "$upstream+deb$(. /etc/os-release && echo "${VERSION_ID%%.*}")" ] ||
  { echo "the version does not name this Debian release: $version" >&2; exit 1; }
grep -m 1 '<release ' "$work/root/usr/share/metainfo/com.zonivo.Client.metainfo.xml" |
  grep -qF "version=\"$upstream\"" || { echo "the metainfo's newest release is not $upstream" >&2; exit 1; }
zcat "$work/root/usr/share/doc/zonivo-client/changelog.gz" | head -n 1 | grep -qF "($upstream)" ||
  { echo "the changelog's newest entry is not $upstream" >&2; exit 1; }
zcat "$work/root/usr/share/man/man1/zonivo-client.1.gz" | grep -qF "\"zonivo-client $upstream\"" ||
  { echo "the manual page does not name $upstream" >&2; exit 1; }
depends=$(dpkg-deb -f "$deb" Depends)
echo "$depends" | grep -q libqt6widgets6 || { echo "no computed dependencies" >&2; exit 1; }
echo "$depends" | grep -Eq "libcurl4(t64)? \(>= 7.85.0\)" ||
  { echo "libcurl is not named: $depends" >&2; exit 1; }
dpkg-deb -f "$deb" Recommends | grep -q qt6-wayland || { echo "qt6-wayland is not recommended" >&2; exit 1; }
echo "$depends" | grep -q "fonts-noto-cjk | fonts-wqy-microhei" ||
  { echo "no CJK font among the dependencies: $depends" >&2; exit 1; }
if output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$work/root/usr/bin/zonivo-client" 2>&1); then
  echo "the program ran without a display" >&2
  exit 1
fi
echo "$output" | grep -q "no display" || { echo "unexpected output: $output" >&2; exit 1; }
status=0
output=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:987 "$work/root/usr/bin/zonivo-client" 2>&1) ||
  status=$?
[ "$status" -eq 1 ] && [ "$output" = "zonivo-client: could not connect to the display :987" ] ||
  { echo "unreachable display: exit $status, output: $output" >&2; exit 1; }
echo "package complete"
