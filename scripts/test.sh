#!/usr/bin/env bash
# Builds the client and its tests (Debug, AddressSanitizer and
# UndefinedBehaviorSanitizer), warnings as errors, checks the format and the
# committed static checks, runs every test on Qt's offscreen platform and each
# fuzz target for a few seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
ensure_cjk_font
# The committed style: every source file as clang-format writes it.
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZONIVO_SANITIZE=ON -DZONIVO_TESTS=ON -DZONIVO_WERROR=ON
cmake --build build-test
# The checks of .clang-tidy over the program's own sources; the count of the
# library headers' warnings that it leaves out is not worth a line.
git ls-files -z 'platform/linux/*.cpp' 'net/*.cpp' 'api/*.cpp' 'app/*.cpp' 'ui/*.cpp' |
  xargs -0 -P 2 -n 4 clang-tidy -p build-test --quiet 2>&1 |
  { grep -v '^[0-9]* warnings generated\.$' || true; }
(cd build-test && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel 2 --timeout 300)
# A few seconds of each fuzz target, as a smoke test.
bash scripts/fuzz.sh 3
