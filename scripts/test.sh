#!/usr/bin/env bash
# Installs what the stages need (scripts/deps.sh test-STAGE), then checks the
# format, builds and runs every test under ctest (each with its time limit) in
# each of the stages below, printing how long each stage and the whole took:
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
#             Wine, and vlnoska-sim.exe's CSV compared with the Linux build's; then
#             the whole project with Qt for Windows (scripts/qt-windows.sh builds
#             the kit when the machine has none) and its whole suite under Wine,
#             the window's pixels and vlnoska-snapshot.exe's against Linux's included,
#             and the portable zip and the MSI (scripts/windows.sh --dist) checked
#             under Wine, the real window on Xvfb among them (tests/windows/)
#   web       the Qt-free part and its tests built for WebAssembly (emscripten) and
#             run by node, vlnoska-sim's CSV compared byte for byte with x86-64's,
#             and the browser edition's page with its tests in chromium, Firefox ESR and WebKitGTK
#   fuzz      the number conversion under libFuzzer for a bounded time
#   a11y      the window through the desktop's accessibility bus (AT-SPI) under
#             Xvfb and openbox, driven with the keyboard (tests/app/atspi_test.sh)
#   package   the Debian package (scripts/package.sh); with CI=true or
#             --install-check also installs, checks and removes it
#             (scripts/install-check.sh), unless Vlnoska is installed already
#   usage: scripts/test.sh [--install-check] [STAGE...]   (no STAGE: every stage, as CI runs)
# Each build's configure output is in BUILD_DIR/configure.log, shown when it
# fails. The stages that compare with x86-64 (aarch64, windows, web) build what
# they need of the plain stage's build/ when it is not there. VLNOSKA_JOBS=N
# builds and tests with N jobs at a time (default: one per processor).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${VLNOSKA_JOBS:-$(nproc)}
started=$SECONDS
all_stages=(format plain portable asan extended aarch64 windows web fuzz a11y package)
install_check=false
[[ ${CI:-} == true ]] && install_check=true
selected=()
for arg in "$@"; do
  case $arg in
  --install-check) install_check=true ;;
  -*) echo "usage: scripts/test.sh [--install-check] [STAGE...]; stages: ${all_stages[*]}" >&2; exit 2 ;;
  *)
    [[ " ${all_stages[*]} " == *" $arg "* ]] || { echo "test.sh: no stage '$arg' (stages: ${all_stages[*]})" >&2; exit 2; }
    selected+=("$arg")
    ;;
  esac
done
[[ ${#selected[@]} -gt 0 ]] || selected=("${all_stages[@]}")

purposes=()
for name in "${selected[@]}"; do purposes+=("test-$name"); done
scripts/deps.sh "${purposes[@]}"

# stage NAME: runs the function stage_NAME and prints the stage's time, and
# what the stage could not check (stage_note) if anything.
stage_note=
current_stage=
stage_begin=0
stage() {
  current_stage=$1 stage_begin=$SECONDS
  echo "== $1"
  stage_note=
  "stage_$1"
  echo "== $1: $((SECONDS - stage_begin)) s${stage_note:+; $stage_note}"
  current_stage=
}
trap 'status=$?; [[ $status -ne 0 && -n $current_stage ]] && echo "== $current_stage FAILED (status $status) after $((SECONDS - stage_begin)) s"; exit $status' EXIT

# Configures a build folder, its output in DIR/configure.log (shown when it
# fails): configure DIR [cmake options]. A folder configured before with the
# same options is left as it is (its build reruns CMake when a CMake file changed).
configure() {
  local dir=$1
  shift
  local options="$configure_source $*"
  if [[ -f $dir/build.ninja && -f $dir/test-options.txt && $(cat "$dir/test-options.txt") == "$options" ]]; then
    return 0
  fi
  mkdir -p "$dir"
  rm -f "$dir/test-options.txt"
  if ! cmake -S "$configure_source" -B "$dir" -G Ninja "$@" >"$dir/configure.log" 2>&1; then
    cat "$dir/configure.log"
    echo "configuring $dir failed (log above, in $dir/configure.log)"
    return 1
  fi
  echo "$options" >"$dir/test-options.txt"
}
configure_source=.  # the fuzzer's project for its build

# The options of every native x86-64 build: warnings are errors, and GNU MPFR
# must be found (the differential test of the extended arithmetic needs it).
# Every option is given, so that a folder that scripts/start.sh or web.sh
# configured (no tests) gets them.
# The tests build with a school's page address, so that the desktop's link
# entries are there (the address itself is never opened).
page_address=https://school.example/vlnoska/
native=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVLNOSKA_WERROR=ON -DVLNOSKA_REQUIRE_MPFR=ON -DVLNOSKA_GUI=ON
  -DVLNOSKA_BUILD_TESTS=ON -DVLNOSKA_PAGE_ADDRESS=$page_address)
# The plain stage's build/ also has the benchmarks.
plain_options=("${native[@]}" -DVLNOSKA_BUILD_BENCH=ON)
# The cross builds: the Qt-free part, with the QR code library compiled from
# its Debian source (fetched once per machine by scripts/qrencode-source.sh).
cross=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVLNOSKA_WERROR=ON -DVLNOSKA_GUI=OFF -DVLNOSKA_BUILD_TESTS=ON
  -DVLNOSKA_BUILD_BENCH=OFF)
qrencode_option=
need_qrencode() {
  local folder
  [[ -n $qrencode_option ]] && return 0
  folder=$(scripts/qrencode-source.sh | tail -n 1)
  qrencode_option=-DVLNOSKA_QRENCODE_SOURCE=$folder
}

# The plain stage's build/, configured, with the targets named built.
plain_build() {
  configure build "${plain_options[@]}"
  cmake --build build -j "$jobs" --target "$@"
}

stage_format() {
  # The C++ sources: git's list in a clone, every file of the tree elsewhere
  # (a folder unpacked from a release archive has no .git).
  local files=()
  if [[ -e .git ]]; then
    mapfile -d '' files < <(git ls-files -z '*.h' '*.cpp')
  else
    mapfile -d '' files < <(find . \( -path './build*' -o -path './obj-*' -o -path './debian/vlnoska' \
      -o -path './tests/web/e2e/node_modules' \) -prune -o -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
  fi
  [[ ${#files[@]} -gt 0 ]] || { echo "format: no C++ sources found"; return 1; }
  printf '%s\0' "${files[@]}" | xargs -0 clang-format-14 --dry-run -Werror
  echo "format: ${#files[@]} files as .clang-format wants them"
}

stage_plain() {
  configure build "${plain_options[@]}"
  cmake --build build -j "$jobs"
  ctest --test-dir build --no-tests=error --output-on-failure -j "$jobs" -LE '^a11y$'
}

stage_portable() {
  configure build-portable-simd "${native[@]}" -DVLNOSKA_PORTABLE_SIMD=ON -DVLNOSKA_BUILD_BENCH=OFF
  local programs=(chart_core_tests chart_control_tests chart_scale_tests)
  cmake --build build-portable-simd -j "$jobs" --target "${programs[@]}"
  # The tests of these programs alone (each test is labelled with its program).
  local IFS='|'
  ctest --test-dir build-portable-simd --no-tests=error --output-on-failure -j "$jobs" -L "^(${programs[*]})\$"
}

stage_asan() {
  configure build-asan "${native[@]}" -DVLNOSKA_SANITIZE=ON -DVLNOSKA_BUILD_BENCH=OFF
  cmake --build build-asan -j "$jobs"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    LSAN_OPTIONS=suppressions=$root/tests/lsan.supp \
    ctest --test-dir build-asan --no-tests=error --output-on-failure -j "$jobs" -LE '^a11y$'
}

stage_extended() {
  configure build-extended "${native[@]}" -DVLNOSKA_PORTABLE_EXTENDED=ON -DVLNOSKA_BUILD_BENCH=OFF
  cmake --build build-extended -j "$jobs"
  ctest --test-dir build-extended --no-tests=error --output-on-failure -j "$jobs" -LE '^a11y$'
}

# The runs of vlnoska-sim compared between x86-64 and another build: defaults,
# long runs, growth up to overflow, bad texts and usage errors. One run a line,
# its arguments split at spaces.
digits="0.$(printf '3%.0s' {1..400})1"
sim_runs=(
  "1 1 15"
  "--steps 200000 1 1 15"
  "--steps 100000 0.37 1599.9 -0.001"
  "--steps 3000 1 1601 15"
  "--steps 5000 -1 1 15"
  "--steps 20000 1e-310 1e-300 4.9e-324"
  "--steps 1000 $digits 7.000000000000000000000000000000001 -${digits}e2"
  "--steps 100 1 1.0000000000000001110231494954629083427022351315827108919620513916015625 15"
  "1e-310 1 15"
  "0 1 15"
  "0 0 15"
  "1e400 1 15"
  "1 1 1e-400"
  "1 1 abc"
  "--steps x 1 1 15"
  "1 1"
  "--version"
)

# Runs build/bin/vlnoska-sim and another build's (a command line: the emulator
# and the program) on each of sim_runs, and fails on any difference of output,
# error text or exit status: same_sim_runs COMMAND...
same_sim_runs() {
  local run x86 other failed=0
  for run in "${sim_runs[@]}"; do
    read -ra args <<<"$run"
    x86=$(build/bin/vlnoska-sim "${args[@]}" 2>&1; echo "exit $?")
    other=$("$@" "${args[@]}" 2>&1; echo "exit $?")
    if [[ "$x86" != "$other" ]]; then
      echo "vlnoska-sim ${run:0:80} differs between x86-64 and $*:"
      diff <(echo "$x86") <(echo "$other") | head -20
      failed=1
    fi
  done
  [[ $failed -eq 0 ]] && echo "vlnoska-sim: the ${#sim_runs[@]} runs alike on x86-64 and $*"
  return $failed
}

# Runs the Linux vlnoska-sim and a Windows build's vlnoska-sim.exe (under Wine)
# on each of sim_runs in the C locale: same_windows_sim_runs DIR. Each line
# that the Windows program writes, to stdout and to stderr, must be the Linux
# program's line ended with CR LF, and the exit status the same.
same_windows_sim_runs() {
  local dir=$1 out=$root/$1/sim-compare run f
  mkdir -p "$out"
  for run in "${sim_runs[@]}"; do
    read -ra args <<<"$run"
    local linux=0 windows=0
    LC_ALL=C build/bin/vlnoska-sim "${args[@]}" >"$out/linux.out" 2>"$out/linux.err" || linux=$?
    LC_ALL=C wine "$dir/bin/vlnoska-sim.exe" "${args[@]}" >"$out/windows.out" 2>"$out/windows.err" </dev/null || windows=$?
    for f in out err; do
      if [[ $(grep -c $'\r$' "$out/windows.$f") != $(tr -cd '\n' <"$out/windows.$f" | wc -c) ]] ||
        ! cmp -s <(sed 's/\r$//' "$out/windows.$f") "$out/linux.$f"; then
        echo "vlnoska-sim ${run:0:80} differs on std$f between Linux and Windows ($dir):"
        diff <(sed 's/\r$//' "$out/windows.$f") "$out/linux.$f" | head -20
        return 1
      fi
    done
    if [[ $linux != "$windows" ]]; then
      echo "vlnoska-sim ${run:0:80} exits with $linux on Linux, $windows on Windows ($dir)"
      return 1
    fi
  done
  echo "vlnoska-sim.exe ($dir): the ${#sim_runs[@]} runs alike on Linux and Windows"
}

stage_aarch64() {
  need_qrencode
  configure build-aarch64 "${cross[@]}" "$qrencode_option" -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
    -DVLNOSKA_EXTENDED_VECTORS="$root/build-aarch64/extended-vectors.bin"
  # The x87's results, for SoftExtended on ARM to match.
  plain_build extended-vectors vlnoska-sim
  build/bin/extended-vectors build-aarch64/extended-vectors.bin
  cmake --build build-aarch64 -j "$jobs"
  ctest --test-dir build-aarch64 --no-tests=error --output-on-failure -j "$jobs"
  same_sim_runs qemu-aarch64 -L /usr/aarch64-linux-gnu build-aarch64/bin/vlnoska-sim
}

# Starts a Wine server for the prefix WINEPREFIX names, to stay up between the
# programs (starting it takes seconds) until wineserver -k ends it, or for a
# minute after the last program if the stage fails; Wine's own processes
# start here, away from the pipes that ctest reads.
start_wine() {
  mkdir -p "$WINEPREFIX"
  wineserver -p60 </dev/null >/dev/null 2>&1
  wineboot </dev/null >/dev/null 2>&1
}

stage_windows() {
  local -x WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
  local dir extended kit qt_begin
  # The Qt-free part: one Wine prefix for both builds, made once.
  local prefix=$root/build-windows/wine-prefix
  need_qrencode
  for dir in build-windows build-windows-extended; do
    extended=OFF
    [[ $dir == build-windows-extended ]] && extended=ON
    configure "$dir" "${cross[@]}" "$qrencode_option" -DCMAKE_TOOLCHAIN_FILE=cmake/x86_64-w64-mingw32.cmake \
      -DVLNOSKA_PORTABLE_EXTENDED=$extended -DVLNOSKA_WINEPREFIX="$prefix"
    cmake --build "$dir" -j "$jobs"
  done
  # The Linux programs to compare with.
  plain_build vlnoska-sim vlnoska-snapshot

  WINEPREFIX=$prefix start_wine
  for dir in build-windows build-windows-extended; do
    WINEPREFIX=$prefix ctest --test-dir "$dir" --no-tests=error --output-on-failure -j "$jobs"
    WINEPREFIX=$prefix same_windows_sim_runs "$dir"
  done
  WINEPREFIX=$prefix wineserver -k

  # The whole project with Qt for Windows (the kit, built once per machine by
  # scripts/qt-windows.sh when it is missing): the window, vlnoska-sim.exe,
  # vlnoska-snapshot.exe and every test program, their tests under Wine in
  # the build's own prefix, each Qt test program on the offscreen platform.
  qt_begin=$SECONDS
  kit=$(scripts/qt-windows.sh | tail -n 1)
  echo "windows: the Qt kit $kit ready after $((SECONDS - qt_begin)) s"
  qt_begin=$SECONDS
  prefix=$root/build-windows-qt/wine-prefix
  configure build-windows-qt -DCMAKE_TOOLCHAIN_FILE="$kit/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/cmake/x86_64-w64-mingw32.cmake" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVLNOSKA_WERROR=ON -DVLNOSKA_GUI=ON -DVLNOSKA_BUILD_TESTS=ON -DVLNOSKA_BUILD_BENCH=OFF \
    -DVLNOSKA_PAGE_ADDRESS=$page_address "$qrencode_option" \
    -DVLNOSKA_WINEPREFIX="$prefix" -DVLNOSKA_LINUX_SNAPSHOT="$root/build/bin/vlnoska-snapshot"
  cmake --build build-windows-qt -j "$jobs"
  WINEPREFIX=$prefix start_wine
  WINEPREFIX=$prefix ctest --test-dir build-windows-qt --no-tests=error --output-on-failure -j "$jobs"
  WINEPREFIX=$prefix wineserver -k
  echo "windows: Qt for Windows, its build and its suite under Wine in $((SECONDS - qt_begin)) s"

  stage_windows_dist
}

# What a teacher downloads for Windows: the portable zip and the MSI
# (scripts/windows.sh --dist, which builds the Qt kit when the machine has
# none), checked under Wine in prefixes of their own (tests/windows/dist_check.sh:
# the zip's programs from a read-only folder, their real window on Xvfb, the
# MSI's silent install, upgrade and uninstall).
stage_windows_dist() {
  VLNOSKA_JOBS=$jobs scripts/windows.sh --dist
  # The Linux program whose pictures the zip's vlnoska-snapshot.exe must match.
  plain_build vlnoska-snapshot
  # Not a ctest test (it checks files, not a build): its time limit is here.
  timeout 900 tests/windows/dist_check.sh dist build-windows-dist/dist-check build/bin/vlnoska-snapshot
}

stage_web() {
  local -x NODE_PATH=/usr/share/nodejs # emscripten's optimizer needs Debian's acorn
  # The x87's results for SoftExtended to match, and the page's expected pixels.
  plain_build extended-vectors vlnoska-sim web-pixels web-data web-interface
  # puppeteer-core for the browser tests, from the lock file, kept between runs.
  scripts/e2e-modules.sh
  need_qrencode
  # emscripten's toolchain file, where this emscripten keeps it; its programs
  # run under node (emcmake would add an option that node 20 refuses).
  configure build-web -DCMAKE_TOOLCHAIN_FILE="$(em-config EMSCRIPTEN_ROOT)/cmake/Modules/Platform/Emscripten.cmake" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)" -DCMAKE_BUILD_TYPE=Release -DVLNOSKA_WERROR=ON -DVLNOSKA_GUI=OFF -DVLNOSKA_BUILD_TESTS=ON \
    -DVLNOSKA_BUILD_BENCH=OFF -DVLNOSKA_PAGE_ADDRESS=$page_address "$qrencode_option" \
    -DVLNOSKA_EXTENDED_VECTORS="$root/build-web/extended-vectors.bin" -DVLNOSKA_WEB_PIXELS="$root/build/bin/web-pixels"
  build/bin/extended-vectors build-web/extended-vectors.bin
  cmake --build build-web -j "$jobs"
  # The test programs under node, the command tests and the page in chromium.
  ctest --test-dir build-web --no-tests=error --output-on-failure -j "$jobs"
  same_sim_runs node build-web/bin/vlnoska-sim.js
}

stage_fuzz() {
  configure_source=tests/platform/core/fuzz
  configure build-fuzz -DCMAKE_CXX_COMPILER=clang++-14
  configure_source=.
  cmake --build build-fuzz -j "$jobs"
  ctest --test-dir build-fuzz --no-tests=error --output-on-failure
}

stage_a11y() {
  plain_build vlnoska
  ctest --test-dir build --no-tests=error --output-on-failure -L '^a11y$'
}

stage_package() {
  scripts/package.sh
  if $install_check; then
    local log
    log=$(mktemp)
    scripts/install-check.sh | tee "$log" || { rm -f "$log"; return 1; }
    stage_note=$(sed -n 's/^install-check: \(NOT CHECKED: .*\)/install check \1/p' "$log")
    rm -f "$log"
  else
    stage_note="the install check was not asked for (CI=true or scripts/test.sh --install-check runs it)"
  fi
}

for name in "${selected[@]}"; do stage "$name"; done

echo "== stages passed (${selected[*]}) in $((SECONDS - started)) s"
