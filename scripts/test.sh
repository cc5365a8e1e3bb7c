#!/usr/bin/env bash
# Installs what is missing, then checks the format, builds and runs every test
# in each of the stages below, printing how long each stage took:
#   format    clang-format over the C++ sources
#   plain     the normal build (warnings are errors) and all its tests
#   portable  the chart built with its plain C++ forms instead of SSE2
#             (VLNOSKA_PORTABLE_SIMD) and its pixel-identity and index tests
#   asan      AddressSanitizer + UndefinedBehaviorSanitizer build, failing on any report
#   extended  the whole suite again with the extended format computed in software
#             (VLNOSKA_PORTABLE_EXTENDED)
#   aarch64   the Qt-free part cross-built for 64-bit ARM, its tests under
#             qemu-aarch64, and vlnoska-sim's CSV compared byte for byte with x86-64's
#   windows   the Qt-free part cross-built for 64-bit Windows with MinGW-w64, with
#             the x87 and with the extended format in software, its tests under
#             Wine, and vlnoska-sim.exe's CSV compared with the Linux build's
#   web       the Qt-free part and its tests built for WebAssembly (emscripten) and
#             run by node, vlnoska-sim's CSV compared byte for byte with x86-64's,
#             and the browser edition's page with its tests and bench in chromium
#   fuzz      the number conversion under libFuzzer for a bounded time
#   a11y      the window through the desktop's accessibility bus (AT-SPI) under
#             Xvfb and openbox, driven with the keyboard (tests/app/atspi_test.sh)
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
  cmake --build build-portable-simd -j "$jobs" --target chart_core_tests chart_control_tests chart_scale_tests
  build-portable-simd/bin/chart_core_tests
  build-portable-simd/bin/chart_control_tests
  build-portable-simd/bin/chart_scale_tests
}

asan() {
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  LSAN_OPTIONS=suppressions=$root/tests/lsan.supp \
    build_and_test build-asan -DVLNOSKA_SANITIZE=ON -DVLNOSKA_BUILD_BENCH=OFF
}

extended() {
  build_and_test build-extended -DVLNOSKA_PORTABLE_EXTENDED=ON -DVLNOSKA_BUILD_BENCH=OFF
}

# Runs vlnoska-sim of the x86-64 build and of the build named by other_sim (a
# command line: the emulator and the program) on the same arguments, and fails
# on any difference of output, error text or exit status.
other_sim=()
same_sim_output() {
  local x86 other
  x86=$(build/bin/vlnoska-sim "$@" 2>&1; echo "exit $?")
  other=$("${other_sim[@]}" "$@" 2>&1; echo "exit $?")
  if [[ "$x86" != "$other" ]]; then
    echo "vlnoska-sim $* differs between x86-64 and ${other_sim[*]}:"
    diff <(echo "$x86") <(echo "$other") | head -20
    return 1
  fi
}

# The runs compared: defaults, long runs, growth up to overflow, bad texts and usage errors.
same_sim_runs() {
  local digits
  digits="0.$(printf '3%.0s' {1..400})1"
  same_sim_output 1 1 15
  same_sim_output --steps 200000 1 1 15
  same_sim_output --steps 100000 0.37 1599.9 -0.001
  same_sim_output --steps 3000 1 1601 15
  same_sim_output --steps 5000 -1 1 15
  same_sim_output --steps 20000 1e-310 1e-300 4.9e-324
  same_sim_output --steps 1000 "$digits" 7.000000000000000000000000000000001 "-$digits"e2
  same_sim_output --steps 100 1 1.0000000000000001110231494954629083427022351315827108919620513916015625 15
  same_sim_output 1e-310 1 15
  same_sim_output 0 1 15
  same_sim_output 0 0 15
  same_sim_output 1e400 1 15
  same_sim_output 1 1 1e-400
  same_sim_output 1 1 abc
  same_sim_output --steps x 1 1 15
  same_sim_output 1 1
}

# Runs the Linux vlnoska-sim and a Windows build's vlnoska-sim.exe (under Wine)
# on the same arguments in the C locale: same_windows_sim_output DIR ARGS...
# Each line that the Windows program writes, to stdout and to stderr, must be
# the Linux program's line ended with CR LF, and the exit status the same.
same_windows_sim_output() {
  local dir=$1 out=$root/$1/sim-compare
  shift
  mkdir -p "$out"
  local linux=0 windows=0
  LC_ALL=C build/bin/vlnoska-sim "$@" >"$out/linux.out" 2>"$out/linux.err" || linux=$?
  LC_ALL=C wine "$dir/bin/vlnoska-sim.exe" "$@" >"$out/windows.out" 2>"$out/windows.err" </dev/null || windows=$?
  local f
  for f in out err; do
    if [[ $(grep -c $'\r$' "$out/windows.$f") != $(tr -cd '\n' <"$out/windows.$f" | wc -c) ]] ||
      ! cmp -s <(sed 's/\r$//' "$out/windows.$f") "$out/linux.$f"; then
      echo "vlnoska-sim $* differs on std$f between Linux and Windows ($dir):"
      diff <(sed 's/\r$//' "$out/windows.$f") "$out/linux.$f" | head -20
      return 1
    fi
  done
  if [[ $linux != "$windows" ]]; then
    echo "vlnoska-sim $* exits with $linux on Linux, $windows on Windows ($dir)"
    return 1
  fi
}

windows() {
  # One Wine prefix for both builds, made once; its server stays up between the
  # programs (starting it takes seconds) until the stage ends it, or for a
  # minute after the last program if the stage fails.
  local -x WINEPREFIX=$root/build-windows/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
  local dir
  for dir in build-windows build-windows-extended; do
    local extended=OFF
    [[ $dir == build-windows-extended ]] && extended=ON
    cmake -S . -B "$dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/x86_64-w64-mingw32.cmake \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVLNOSKA_WERROR=ON -DVLNOSKA_GUI=OFF -DVLNOSKA_BUILD_BENCH=OFF \
      -DVLNOSKA_PORTABLE_EXTENDED=$extended -DVLNOSKA_WINEPREFIX="$WINEPREFIX" >/dev/null
    cmake --build "$dir" -j "$jobs"
  done
  # The Linux program to compare with (the plain stage's build).
  [[ -f build/build.ninja ]] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVLNOSKA_WERROR=ON >/dev/null
  cmake --build build --target vlnoska-sim

  mkdir -p "$WINEPREFIX"
  wineserver -p60 </dev/null >/dev/null 2>&1
  # Wine's own processes start here, away from the pipes that ctest reads.
  wineboot </dev/null >/dev/null 2>&1
  local digits
  digits="0.$(printf '3%.0s' {1..400})1"
  for dir in build-windows build-windows-extended; do
    ctest --test-dir "$dir" --output-on-failure -j "$jobs"
    same_windows_sim_output "$dir" 1 1 15
    same_windows_sim_output "$dir" --steps 200000 1 1 15
    same_windows_sim_output "$dir" --steps 100000 0.37 1599.9 -0.001
    same_windows_sim_output "$dir" --steps 3000 1 1601 15
    same_windows_sim_output "$dir" --steps 5000 -1 1 15
    same_windows_sim_output "$dir" --steps 20000 1e-310 1e-300 4.9e-324
    same_windows_sim_output "$dir" --steps 1000 "$digits" 7.000000000000000000000000000000001 "-$digits"e2
    same_windows_sim_output "$dir" --steps 100 1 1.0000000000000001110231494954629083427022351315827108919620513916015625 15
    same_windows_sim_output "$dir" 1e-310 1 15
    same_windows_sim_output "$dir" 0 1 15
    same_windows_sim_output "$dir" 0 0 15
    same_windows_sim_output "$dir" 1e400 1 15
    same_windows_sim_output "$dir" 1 1 1e-400
    same_windows_sim_output "$dir" 1 1 abc
    same_windows_sim_output "$dir" --steps x 1 1 15
    same_windows_sim_output "$dir" 1 1
    same_windows_sim_output "$dir" --version
  done
  wineserver -k
}

aarch64() {
  cmake -S . -B build-aarch64 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVLNOSKA_WERROR=ON -DVLNOSKA_GUI=OFF -DVLNOSKA_BUILD_BENCH=OFF \
    -DVLNOSKA_EXTENDED_VECTORS="$root/build-aarch64/extended-vectors.bin" >/dev/null
  # The x87's results, for SoftExtended on ARM to match.
  cmake --build build --target extended-vectors vlnoska-sim
  build/bin/extended-vectors build-aarch64/extended-vectors.bin
  cmake --build build-aarch64 -j "$jobs"
  ctest --test-dir build-aarch64 --output-on-failure -j "$jobs"
  other_sim=(qemu-aarch64 -L /usr/aarch64-linux-gnu build-aarch64/bin/vlnoska-sim)
  same_sim_runs
}

web() {
  local -x NODE_PATH=/usr/share/nodejs # emscripten's optimizer needs Debian's acorn
  cmake -S . -B build-web -G Ninja -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
    -DCMAKE_BUILD_TYPE=Release -DVLNOSKA_WERROR=ON -DVLNOSKA_GUI=OFF -DVLNOSKA_BUILD_BENCH=OFF >/dev/null
  # The x87's results for SoftExtended to match, and the page's expected pixels.
  cmake --build build --target extended-vectors vlnoska-sim web-pixels
  build/bin/extended-vectors build-web/extended-vectors.bin
  cmake --build build-web -j "$jobs"
  # Each test program once (a process start under node takes a while), then the command tests.
  local program
  for program in build-web/bin/*_tests.js; do
    VLNOSKA_EXTENDED_VECTORS=$root/build-web/extended-vectors.bin node "$program" --gtest_brief=1
  done
  ctest --test-dir build-web --output-on-failure -R '^(include_layers|version_matches_package)$'
  other_sim=(node build-web/bin/vlnoska-sim.js)
  same_sim_runs
  (cd web/e2e && npm ci --no-audit --no-fund)
  node web/e2e/e2e.mjs build-web/web build/bin/web-pixels
  node web/e2e/bench.mjs build-web/web
}

fuzz() {
  cmake -S tests/platform/core/fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
  cmake --build build-fuzz -j "$jobs"
  ctest --test-dir build-fuzz --output-on-failure
}

a11y() {
  cmake --build build --target vlnoska
  tests/app/atspi_test.sh build/bin/vlnoska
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
stage extended extended
stage aarch64 aarch64
stage windows windows
stage web web
stage fuzz fuzz
stage a11y a11y
stage package package_stage

echo "== all stages passed in $((SECONDS - started)) s"
