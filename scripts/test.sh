#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite headless: once in a normal build
# (build/) and once under AddressSanitizer and UndefinedBehaviorSanitizer
# (build-asan/). Exits non-zero on any failure.
#   scripts/test.sh           both builds
#   scripts/test.sh normal    the normal build only
#   scripts/test.sh asan      the sanitizer build only
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

run_suite() {
  local dir=$1; shift
  echo "== $dir: configure and build"
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  echo "== $dir: tests"
  ctest --test-dir "$dir" -j "$jobs" --output-on-failure --timeout 300
}

which=${1:-all}
case "$which" in
  all|normal) run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLYVANTO_WERROR=ON ;;&
  all|asan)
    ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DPLYVANTO_SANITIZE=ON -DPLYVANTO_BENCH=OFF -DPLYVANTO_WERROR=ON ;;
  normal) ;;
  *) echo "usage: $0 [all|normal|asan]" >&2; exit 2 ;;
esac
echo "== all tests passed"
