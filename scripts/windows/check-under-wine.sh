#!/usr/bin/env bash
# Tries the Windows program under Wine on the X display that scripts/windows.sh
# starts (the Wine prefix is WINEPREFIX):
#   tests BUILD        runs the Windows tests of BUILD with CTest, against
#                      stand-ins of a Linux sandbox
#   installer SETUP    checks that SETUP never asks for elevation, refuses
#                      another program's folder and, elevated and told no
#                      mode, installs for all users; installs with it
#                      silently, for the current user and then for all
#                      users, again over itself, checks the manifest of the
#                      uninstaller, starts the installed program,
#                      uninstalls, and checks that nothing is left
#   pictures FOLDER    saves pictures of the four windows of the program of
#                      build-windows/program in FOLDER, with a window manager
set -euo pipefail

# Every call of Wine ends within a bound: one that hangs (a dialog that no
# one answers, a Wine server left over) would otherwise hold the run until
# CI's own limit. The tests have CTest's bound instead. The message goes to
# the script's standard error, also from a call whose own is silenced.
WINE_CALL_LIMIT=${ZONIVO_WINE_CALL_LIMIT:-300}
exec {said}>&2
bounded() {
  local status=0
  timeout --kill-after=10 "$WINE_CALL_LIMIT" "$@" || status=$?
  if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    echo "Wine check: '$*' did not end within $WINE_CALL_LIMIT s and was stopped;" \
      "a window of it may wait for an answer, or a Wine server may be left over" >&"$said"
  fi
  return "$status"
}
wine() { bounded wine "$@"; }
wineboot() { bounded wineboot "$@"; }
wineserver() { bounded wineserver "$@"; }
winepath() { bounded winepath "$@"; }

# The Wine server is started under this display and stopped at the end: one
# started without a display cannot make windows later.
start_wine() {
  trap 'wineserver -k 2>/dev/null || true' EXIT
  wineboot --init >/dev/null 2>&1
  wineserver -w
}

# A Linux sandbox whose stand-ins the Windows programs use, until this
# script ends.
start_sandbox_control() {
  coproc SANDBOX { exec build-windows/host/sandbox/zonivo-sandbox --control; }
  local word
  read -r word ZONIVO_STANDIN_CONTROL <&"${SANDBOX[0]}"
  [ "$word" = control ] || {
    echo "The sandbox's control did not start." >&2
    exit 1
  }
  export ZONIVO_STANDIN_CONTROL
}

# squid on Linux as the proxy of the user's Internet settings, which a test
# writes; it alone resolves the service's test name. Its port and log go to
# the tests in ZONIVO_COMPANY_PROXY and ZONIVO_COMPANY_PROXY_LOG (a Linux
# path, which Wine's drive Z: reaches). Started by root, it runs as nobody.
start_company_proxy() {
  local folder port=3128
  folder=$(mktemp -d)
  chmod 777 "$folder"
  while (echo >"/dev/tcp/127.0.0.1/$port") 2>/dev/null; do port=$((port + 1)); done
  echo "127.0.0.1 api.zonivo.test" >"$folder/hosts"
  : >"$folder/passwords"
  sed -e "s|@FOLDER@|$folder|g" -e "s|@OPEN_PORT@|$port|" -e "s|@SIGNIN_PORT@|$((port + 1000))|" \
    tests/proxy/squid.conf.in >"$folder/squid.conf"
  local as=()
  [ "$(id -u)" -ne 0 ] || as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  setsid "${as[@]}" squid -N -n "zonivo$$" -f "$folder/squid.conf" >"$folder/squid.out" 2>&1 &
  company_proxy=$!
  for _ in $(seq 300); do
    (echo >"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
    sleep 0.1
  done
  (echo >"/dev/tcp/127.0.0.1/$port") 2>/dev/null || {
    echo "squid did not start; its log:" >&2
    cat "$folder/squid.out" "$folder/cache.log" >&2 2>/dev/null || true
    exit 1
  }
  export ZONIVO_COMPANY_PROXY=127.0.0.1:$port ZONIVO_COMPANY_PROXY_LOG=$folder/access.log
}

run_tests() {
  start_sandbox_control
  start_company_proxy
  local status=0
  (cd "$1" && ctest --output-on-failure --timeout 900) || status=$?
  kill "$company_proxy"
  wait "$company_proxy" || true
  rm -rf "${ZONIVO_COMPANY_PROXY_LOG%/*}"
  return "$status"
}

take_pictures() {
  start_sandbox_control
  mkdir -p "$1"
  openbox &
  sleep 1
  WINEQT_QPA_PLATFORM=windows scripts/windows/under-wine.sh \
    build-windows/program/bin/main_window_screenshot.exe "$1"
  kill %openbox
}

fail() {
  echo "Installer check: $*" >&2
  exit 1
}

# The Linux path of a Windows folder that Wine's environment names, such as
# LOCALAPPDATA.
wine_folder() {
  winepath -u "$(wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r')"
}

registered() {
  wine reg query "$1\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ZonivoClient" \
    /v DisplayName >/dev/null 2>&1
}

# Installs in mode $2 (CurrentUser, AllUsers) with installer $1 into folder
# $3 with its Start-menu entry in folder $4 and its registration under $5,
# starts the program, uninstalls it and checks that all is gone.
check_mode() {
  local setup=$1 mode=$2 folder=$3 menu=$4 root=$5
  wine "$setup" /S "/$mode"
  wineserver -w
  wine "$setup" /S "/$mode" || fail "$mode: the installer refused to install again over itself"
  wineserver -w
  [ -f "$folder/zonivo-client.exe" ] || fail "$mode: no program in $folder"
  [ -f "$menu/Zonivo Client.lnk" ] || fail "$mode: no Start-menu entry in $menu"
  registered "$root" || fail "$mode: not registered under $root"
  local version
  version=$(wine reg query "$root\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ZonivoClient" \
    /v DisplayVersion 2>/dev/null | tr -d '\r' | awk '$1 == "DisplayVersion" { print $3 }')
  echo "$mode: installed in $folder, version $version as Windows lists it"
  # Windows elevates a program whose manifest requires it: the uninstaller
  # of an install for all users, which Settings -> Apps starts unelevated.
  local level=asInvoker
  [ "$mode" = CurrentUser ] || level=requireAdministrator
  grep -aq "requestedExecutionLevel level=\"$level\"" "$folder/uninstall.exe" ||
    fail "$mode: the uninstaller's manifest does not ask for $level"
  echo "$mode: the uninstaller's manifest asks for $level"

  wine "$folder/zonivo-client.exe" &
  local program=$!
  sleep 8
  kill -0 "$program" 2>/dev/null || fail "$mode: the installed program ended at start"
  xwininfo -root -tree | grep -q '"zonivo-client.exe"' || fail "$mode: the program shows no window"
  echo "$mode: the installed program runs and shows its window"
  [ -z "${ZONIVO_WINDOWS_SCREENSHOT:-}" ] || xwd -root -silent >"$ZONIVO_WINDOWS_SCREENSHOT-$mode.xwd"
  wine taskkill /f /im zonivo-client.exe >/dev/null 2>&1 || true
  wait "$program" || true
  wineserver -w

  wine "$folder/uninstall.exe" /S "/$mode"
  wineserver -w
  [ ! -e "$folder" ] || fail "$mode: the uninstaller left $(find "$folder" | head -n 5)"
  [ ! -e "$menu/Zonivo Client.lnk" ] || fail "$mode: the uninstaller left the Start-menu entry"
  ! registered "$root" || fail "$mode: the uninstaller left the registration"
  echo "$mode: uninstalled, nothing left"
}

# Windows elevates a program whose manifest asks for it; the installer's
# asks for the rights it was started with. (Wine has no elevation to show.)
check_never_elevates() {
  grep -aq 'requestedExecutionLevel level="asInvoker"' "$1" ||
    fail "the installer's manifest asks for elevation"
  echo "The installer asks for no elevation"
}

# A silent install into a folder that holds another program's files ends
# with an error and leaves them as they were.
check_refuses_another_programs_folder() {
  local setup=$1 other
  other="$(wine_folder LOCALAPPDATA)/Programs/AnotherProgram"
  mkdir -p "$other"
  echo "another program's library" >"$other/Qt6Core.dll"
  ! wine "$setup" /S /CurrentUser "/D=$(winepath -w "$other")" || fail "installed into another program's folder"
  wineserver -w
  [ "$(cat "$other/Qt6Core.dll")" = "another program's library" ] && [ ! -e "$other/zonivo-client.exe" ] ||
    fail "the installer wrote into another program's folder"
  rm -rf "$other"
  echo "The installer refuses another program's folder"
}

# Wine runs every program as an administrator, as Windows runs an elevated
# installer: told no mode, it installs for all users, never into the
# profile of the administrator whose password elevated it.
check_elevated_default() {
  local setup=$1
  wine "$setup" /S
  wineserver -w
  registered HKLM && ! registered HKCU || fail "an elevated installer told no mode did not install for all users"
  wine "$(wine_folder ProgramW6432)/Zonivo Client/uninstall.exe" /S /AllUsers
  wineserver -w
  ! registered HKLM || fail "the uninstaller of the elevated install left its registration"
  echo "An elevated installer told no mode installs for all users"
}

check_installer() {
  local setup=$1
  check_never_elevates "$setup"
  check_refuses_another_programs_folder "$setup"
  check_elevated_default "$setup"
  check_mode "$setup" CurrentUser "$(wine_folder LOCALAPPDATA)/Programs/Zonivo Client" \
    "$(wine_folder APPDATA)/Microsoft/Windows/Start Menu/Programs" HKCU
  check_mode "$setup" AllUsers "$(wine_folder ProgramW6432)/Zonivo Client" \
    "$(wine_folder ProgramData)/Microsoft/Windows/Start Menu/Programs" HKLM
}

case ${1:-} in
  tests) check=run_tests ;;
  installer) check=check_installer ;;
  pictures) check=take_pictures ;;
  *) check= ;;
esac
if [ -z "$check" ] || [ $# -ne 2 ]; then
  echo "Usage: $0 tests BUILD | installer SETUP | pictures FOLDER" >&2
  exit 2
fi
start_wine
"$check" "$2"
