#!/usr/bin/env bash
# Makes the Debian package of the build given as the argument, checks it with
# the distribution's own checker, unpacks it and checks that it holds the
# executable, desktop entry, icon, metainfo and manual page, that its
# dependencies were computed and name libcurl and a CJK font, that it
# recommends Qt's Wayland platform, and that the
# program runs far enough to say that there is no display, or that the
# display named does not answer.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpack --config "$build/CPackConfig.cmake" -B "$work/out" > /dev/null
deb=$(ls "$work"/out/zonivo-client_*.deb)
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
