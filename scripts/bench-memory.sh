#!/usr/bin/env bash
# Measures the Release client's memory with a list of records: the peak and
# the resident size after each of two fills, for a zone of 40,000 records
# (or the number given) and for the same program with an empty list.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" libbenchmark-dev libcpp-httplib-dev libssl-dev libxcb1-dev
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZONIVO_BENCHMARKS=ON > /dev/null
cmake --build build-bench --target zonivo_memory_probe
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$runtime
for records in 0 "${1:-40000}"; do
  echo "a zone of $records records:"
  build-bench/bench/zonivo_memory_probe "$records" | sed 's/^/  /'
done
