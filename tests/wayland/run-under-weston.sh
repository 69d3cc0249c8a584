#!/usr/bin/env bash
# Runs the test program given as its arguments as a client of weston on its
# headless back end, in a runtime folder of its own, and stops weston after.
set -euo pipefail
runtime=$(mktemp -d)
chmod 700 "$runtime"
socket=zonivo-test
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket=$socket --idle-time=0 \
  --log="$runtime/weston.log" &
weston_pid=$!
trap 'kill $weston_pid 2>/dev/null; wait $weston_pid 2>/dev/null; rm -rf "$runtime"' EXIT
for _ in $(seq 100); do
  [ -S "$runtime/$socket" ] && break
  kill -0 $weston_pid 2>/dev/null || { cat "$runtime/weston.log"; exit 1; }
  sleep 0.1
done
XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland "$@"
