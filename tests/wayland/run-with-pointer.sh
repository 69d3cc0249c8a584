#!/usr/bin/env bash
# Runs the test program given after the compositor's name as a Wayland
# client of that compositor, nested in a virtual X server of its own (Xvfb)
# through the compositor's X11 back end, and stops both after. The program
# moves and presses the pointer through the X server's test extension
# (DISPLAY names it); the compositor passes it on as a mouse's. Both
# compositors centre a window of fixed size on their one output:
#   weston   with its kiosk shell
#   sway     a window of fixed size floats, with no border (sway refuses to
#            run as root; as root it runs as nobody)
set -euo pipefail
compositor=$1
shift
runtime=$(mktemp -d)
chmod 700 "$runtime"
pids=()
# The compositor first, then the X server it is a client of.
stop() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null && wait "${pids[i]}" 2>/dev/null
  done
  rm -rf "$runtime"
}
trap stop EXIT
# Waits until file $1 is there and not empty, while the last process started
# runs; else shows log $2 and fails.
wait_for() {
  for _ in $(seq 100); do
    [ -s "$1" ] && return 0
    kill -0 "${pids[-1]}" 2>/dev/null || break
    sleep 0.1
  done
  cat "$2" >&2
  exit 1
}

Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$runtime/display" 2>"$runtime/xvfb.log" &
pids+=($!)
wait_for "$runtime/display" "$runtime/xvfb.log"
export DISPLAY=:$(head -n 1 "$runtime/display")

case $compositor in
  weston)
    socket=zonivo-test
    XDG_RUNTIME_DIR=$runtime weston --backend=x11-backend.so --use-pixman --shell=kiosk-shell.so \
      --width=1024 --height=768 --socket=$socket --idle-time=0 --log="$runtime/compositor.log" &
    ;;
  sway)
    socket=wayland-1
    printf 'default_floating_border none\nxwayland disable\n' >"$runtime/config"
    as_user=()
    if [ "$(id -u)" -eq 0 ]; then
      chown -R nobody: "$runtime"
      as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    fi
    (cd / && XDG_RUNTIME_DIR=$runtime HOME=$runtime WLR_BACKENDS=x11 WLR_X11_OUTPUTS=1 WLR_RENDERER=pixman \
      exec "${as_user[@]}" sway -c "$runtime/config" >"$runtime/compositor.log" 2>&1) &
    ;;
  *)
    echo "usage: run-with-pointer.sh weston|sway PROGRAM [ARGUMENTS]" >&2
    exit 2
    ;;
esac
pids+=($!)
for _ in $(seq 100); do
  [ -S "$runtime/$socket" ] && break
  kill -0 "${pids[-1]}" 2>/dev/null || { cat "$runtime/compositor.log" >&2; exit 1; }
  sleep 0.1
done
XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland "$@"
