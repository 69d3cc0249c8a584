#!/usr/bin/env bash
# Times start-up on a virtual X server without a window manager: from the
# start of a program to its first window mapped, for the Release client and
# for a Qt window showing one Chinese label, in alternating runs (21 unless
# told). Prints the medians and their ratio. CLIENT names another client
# binary to time instead of this tree's.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" libbenchmark-dev libcpp-httplib-dev libssl-dev \
  libxcb1-dev xvfb xauth
ensure_cjk_font
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZONIVO_BENCHMARKS=ON > /dev/null
cmake --build build-bench --target zonivo-client zonivo_map_timer zonivo_minimal_window
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
export work CLIENT=${CLIENT:-build-bench/app/zonivo-client} RUNS=${1:-21}
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  set -euo pipefail
  timer=build-bench/bench/zonivo_map_timer
  minimal=build-bench/bench/zonivo_minimal_window
  median() { sort -n | awk "{ v[NR] = \$1 } END { print v[int((NR + 1) / 2)] }"; }
  "$timer" "$CLIENT" > /dev/null && "$timer" "$minimal" > /dev/null
  for _ in $(seq "$RUNS"); do
    "$timer" "$CLIENT" >> "$work/client"
    "$timer" "$minimal" >> "$work/minimal"
  done
  client=$(median < "$work/client")
  floor=$(median < "$work/minimal")
  echo "start to window mapped, medians of $RUNS: client $client ms, one-label window $floor ms," \
    "ratio $(awk "BEGIN { printf \"%.2f\", $client / $floor }")"
'
