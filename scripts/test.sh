#!/usr/bin/env bash
# Installs what is missing, then checks the format, builds and runs every test
# in each of the stages below, printing how long each stage took:
#   format    clang-format over the C++ sources
#   plain     the normal build (warnings are errors) and all its tests
#   portable  the chart built with its plain C++ forms instead of SSE2
#             (VLNOSKA_PORTABLE_SIMD) and its pixel-identity and index tests
#   asan      AddressSanitizer + UndefinedBehaviorSanitizer build, failing on any report
#   fuzz      the number conversion under libFuzzer for a bounded time
#   package   the Debian package (scripts/package.sh); with CI=true or
#             --install-check also installs, checks and removes it
#             (scripts/install-check.sh), unless Vlnoska is installed already
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc)
started=$SECONDS
install_check=false
if [[ ${CI:-} == true || " $* " == *" --install-check "* ]]; then install_check=true; fi

scripts/deps.sh

# stage NAME FUNCTION: runs FUNCTION and prints the stage's time.
stage() {
  local name=$1 begin=$SECONDS
  echo "== $name"
  "$2"
  echo "== $name: $((SECONDS - begin)) s"
}

# Configures, builds and tests one build folder: build_and_test DIR [cmake options].
build_and_test() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVLNOSKA_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

format_check() {
  git ls-files '*.h' '*.cpp' | xargs clang-format-14 --dry-run -Werror
}

plain() {
  build_and_test build
}

portable() {
  cmake -S . -B build-portable-simd -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVLNOSKA_WERROR=ON \
    -DVLNOSKA_PORTABLE_SIMD=ON -DVLNOSKA_BUILD_BENCH=OFF >/dev/null
  cmake --build build-portable-simd -j "$jobs" --target chart_model_tests chart_control_tests chart_scale_tests
  build-portable-simd/bin/chart_model_tests
  build-portable-simd/bin/chart_control_tests
  build-portable-simd/bin/chart_scale_tests
}

asan() {
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  LSAN_OPTIONS=suppressions=$root/tests/lsan.supp \
    build_and_test build-asan -DVLNOSKA_SANITIZE=ON -DVLNOSKA_BUILD_BENCH=OFF
}

fuzz() {
  cmake -S tests/platform/core/fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
  cmake --build build-fuzz -j "$jobs"
  ctest --test-dir build-fuzz --output-on-failure
}

package_stage() {
  scripts/package.sh
  if $install_check; then
    scripts/install-check.sh
  else
    echo "install check skipped (CI=true or scripts/test.sh --install-check runs it)"
  fi
}

stage format format_check
stage plain plain
stage portable portable
stage asan asan
stage fuzz fuzz
stage package package_stage

echo "== all stages passed in $((SECONDS - started)) s"
