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
#   windows   the whole project cross-built for 64-bit Windows with MinGW-w64 and
#             Qt for Windows (scripts/qt-windows.sh builds the kit when the
#             machine has none), the x87's long double, and its whole suite under
#             Wine: vlnoska-sim.exe's CSV and the window's pixels and
#             vlnoska-snapshot.exe's against Linux's included, and the portable
#             zip and the MSI made from its programs (scripts/windows.sh --dist
#             --from) and checked under Wine, the real window on Xvfb among them
#             (tests/windows/)
#   web       the Qt-free part and its tests built for WebAssembly (emscripten) and
#             run by node, vlnoska-sim's CSV compared byte for byte with x86-64's,
#             and the browser edition's page with its tests in chromium, Firefox ESR and WebKitGTK
#   fuzz      the number conversion under libFuzzer for a bounded time
#   a11y      the window through the desktop's accessibility bus (AT-SPI) under
#             Xvfb and openbox, driven with the keyboard (tests/app/atspi_test.sh)
#   package   the Debian package (scripts/package.sh); with CI=true or
#             --install-check also installs, checks and removes it
#             (scripts/install-check.sh), unless Vlnoska is installed already
#   usage: scripts/test.sh [--install-check] [--no-skip] [STAGE...]   (no STAGE: every stage, as CI runs)
# Each stage's builds are the presets of CMakePresets.json (the fuzzer's in
# tests/platform/core/fuzz/), which say each build's options; each build's
# configure output is in BUILD_DIR/configure.log, shown when it fails. The
# cross builds (aarch64, windows, web) compare with the plain stage's build/,
# and build what they need of it when it is not there.
# A test that cannot run here (a tool or a right missing) is skipped, saying
# what it lacks; each stage's last line counts the skipped tests and names
# them, and the command's last line counts every test: "tests: N passed,
# N failed, N skipped". With CI=true, or --no-skip, nothing may be skipped:
# such a test fails instead (VLNOSKA_NO_SKIP=1 tells the tests), and the
# install check runs. (A browser test that an engine's driver cannot do is
# counted as skipped and named, on every machine alike, and not refused.) VLNOSKA_JOBS=N builds and tests with N jobs at a time
# (default: one per processor).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${VLNOSKA_JOBS:-$(nproc)}
started=$SECONDS
all_stages=(format plain portable asan extended aarch64 windows web fuzz a11y package)
install_check=false
strict=false
[[ ${CI:-} == true ]] && strict=true
selected=()
for arg in "$@"; do
  case $arg in
  --install-check) install_check=true ;;
  --no-skip) strict=true ;;
  -*) echo "usage: scripts/test.sh [--install-check] [--no-skip] [STAGE...]; stages: ${all_stages[*]}" >&2; exit 2 ;;
  *)
    [[ " ${all_stages[*]} " == *" $arg "* ]] || { echo "test.sh: no stage '$arg' (stages: ${all_stages[*]})" >&2; exit 2; }
    selected+=("$arg")
    ;;
  esac
done
[[ ${#selected[@]} -gt 0 ]] || selected=("${all_stages[@]}")
if $strict; then
  export VLNOSKA_NO_SKIP=1
  install_check=true
fi

purposes=()
for name in "${selected[@]}"; do purposes+=("test-$name"); done
scripts/deps.sh "${purposes[@]}"

# The counts of the whole command and of the current stage, and the names of
# the stage's skipped tests with their reasons. A skip is a test that could
# not run on this machine ("skipped: ...", refused where skips are), or one
# that a browser engine's driver cannot do ("engine limit: ...", the same on
# every machine, tests/web/e2e/browser.mjs's table).
total_passed=0 total_failed=0 total_skipped=0
stage_passed=0 stage_failed=0 stage_skips=() stage_limits=0 stage_refused=0
# counted PASSED FAILED [skipped|limit NAME: REASON...]: adds to the counts.
counted() {
  local skip
  stage_passed=$((stage_passed + $1)) total_passed=$((total_passed + $1))
  stage_failed=$((stage_failed + $2)) total_failed=$((total_failed + $2))
  shift 2
  for skip in "$@"; do
    total_skipped=$((total_skipped + 1))
    case $skip in
    limit\ *)
      stage_limits=$((stage_limits + 1))
      echo "engine limit: ${skip#limit }"
      ;;
    *)
      stage_skips+=("${skip#skipped }")
      stage_refused=$((stage_refused + 1))
      echo "skipped: ${skip#skipped }"
      ;;
    esac
  done
}

# stage NAME: runs the function stage_NAME and prints the stage's time and
# its counts, naming each skipped test with what it lacked. Where skips are
# refused, a skip fails the stage (the tests fail on their own first).
current_stage=
stage_begin=0
stage() {
  current_stage=$1 stage_begin=$SECONDS
  echo "== $1"
  stage_passed=0 stage_failed=0 stage_skips=() stage_limits=0 stage_refused=0
  "stage_$1"
  local line="== $1: $((SECONDS - stage_begin)) s; $stage_passed passed, $((${#stage_skips[@]} + stage_limits)) skipped"
  if [[ ${#stage_skips[@]} -gt 0 ]]; then
    local IFS=';'
    line+=" (SKIPPED: ${stage_skips[*]})"
  fi
  [[ $stage_limits -eq 0 ]] || line+=" ($stage_limits left out where a browser's driver cannot do them, named above)"
  echo "$line"
  if $strict && [[ $stage_refused -gt 0 ]]; then
    echo "test.sh: $stage_refused test(s) could not run here, and skips are refused (CI=true or --no-skip)"
    return 1
  fi
  current_stage=
}
on_exit() {
  local status=$?
  if [[ $status -ne 0 && -n $current_stage ]]; then
    echo "== $current_stage FAILED (status $status) after $((SECONDS - stage_begin)) s"
    # A failure outside ctest (a build, a check of its own) counts as one.
    [[ $total_failed -gt 0 ]] || total_failed=1
    echo "tests: $total_passed passed, $total_failed failed, $total_skipped skipped"
  fi
  exit $status
}
trap on_exit EXIT

# The build folder of a configure preset, or of a test preset's configure
# preset: preset_dir PRESET [SOURCE_DIR].
preset_dir() {
  python3 - "$1" "${2:-$root}" <<'PY'
import json, os, sys
name, source = sys.argv[1], sys.argv[2]
presets = json.load(open(os.path.join(source, "CMakePresets.json")))
configure = {p["name"]: p for p in presets["configurePresets"]}
tests = {p["name"]: p for p in presets.get("testPresets", [])}
if name not in configure and name in tests:
    name = tests[name]["configurePreset"]
if name not in configure or "binaryDir" not in configure[name]:
    sys.exit(f"test.sh: no preset {name} with a build folder in {source}/CMakePresets.json")
print(os.path.normpath(configure[name]["binaryDir"].replace("${sourceDir}", source)))
PY
}

# Configures a preset's build folder, its output in DIR/configure.log (shown
# when it fails): configure PRESET [SOURCE_DIR]. A folder configured before
# from the same presets (and Qt kit) is left as it is (its build reruns CMake
# when a CMake file changed); another is configured anew with every option of
# its preset, so that a folder that scripts/start.sh or web.sh configured (no
# tests) gets them.
configure() {
  local preset=$1 source=${2:-$root} dir key
  dir=$(preset_dir "$preset" "$source")
  key="$preset $(sha256sum "$source/CMakePresets.json" | cut -d' ' -f1) ${VLNOSKA_QT_KIT:-}"
  if [[ -f $dir/build.ninja && -f $dir/test-options.txt && $(cat "$dir/test-options.txt") == "$key" ]]; then
    return 0
  fi
  mkdir -p "$dir"
  rm -f "$dir/test-options.txt"
  if ! (cd "$source" && cmake --preset "$preset") >"$dir/configure.log" 2>&1; then
    cat "$dir/configure.log"
    echo "configuring $dir (preset $preset) failed (log above, in $dir/configure.log)"
    return 1
  fi
  echo "$key" >"$dir/test-options.txt"
}

# Builds a preset's folder, configured first: build PRESET [TARGET...].
build() {
  local preset=$1
  shift
  configure "$preset"
  if [[ $# -gt 0 ]]; then
    cmake --build --preset "$preset" -j "$jobs" --target "$@"
  else
    cmake --build --preset "$preset" -j "$jobs"
  fi
}

# Runs a preset's tests under ctest, each with its time limit, and counts
# them (scripts/test-summary.py reads ctest's JUnit file and the GoogleTest
# reports of the programs that ctest runs whole): run_tests PRESET [SOURCE_DIR].
run_tests() {
  local preset=$1 source=${2:-$root} dir status=0 line passed=0 failed=0 skips=() summary
  dir=$(preset_dir "$preset" "$source")
  rm -rf "$dir/gtest-results" "$dir/ctest-junit.xml"
  mkdir -p "$dir/gtest-results"
  # Every test's whole output in the JUnit file: the browser tests' "ok -"
  # lines are counted from it.
  (cd "$source" && ctest --preset "$preset" -j "$jobs" --output-junit "$dir/ctest-junit.xml" \
    --test-output-size-passed 16000000 --test-output-size-failed 16000000) || status=$?
  [[ -f $dir/ctest-junit.xml ]] || { echo "ctest wrote no $dir/ctest-junit.xml"; return 1; }
  summary=$(scripts/test-summary.py "$dir/ctest-junit.xml" "$dir/gtest-results" "$dir/gtest-programs.txt") ||
    { echo "scripts/test-summary.py could not count $dir's tests"; return 1; }
  while IFS= read -r line; do
    case $line in
    counts\ *) read -r _ passed failed _ <<<"$line" ;;
    skipped\ * | limit\ *) skips+=("$line") ;;
    esac
  done <<<"$summary"
  counted "$passed" "$failed" ${skips[@]+"${skips[@]}"}
  [[ $status -ne 0 || $failed -eq 0 ]] || { echo "ctest passed, but $failed test(s) failed (above)"; return 1; }
  return $status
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
  counted 1 0
}

stage_plain() {
  build plain
  run_tests plain
}

stage_portable() {
  build portable
  run_tests portable
}

stage_asan() {
  build asan
  run_tests asan
}

stage_extended() {
  build extended
  run_tests extended
}

# The cross builds' tests compare with the plain build's programs (the
# presets' VLNOSKA_LINUX_BIN is build/bin): its vlnoska-sim's output, the
# x87's results (extended-vectors) and, for the page, web-pixels and web-data.
stage_aarch64() {
  build plain extended-vectors vlnoska-sim
  build aarch64
  run_tests aarch64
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

# The whole project with Qt for Windows (the x87; the kit, built once per
# machine by scripts/qt-windows.sh when it is missing): the window,
# vlnoska-sim.exe, vlnoska-snapshot.exe and every test program, their tests
# under Wine in the build's own prefix, each Qt test program on the offscreen
# platform, and what a teacher downloads (the zip and the MSI from that
# build's programs). Builds that would check the same things again are left
# out: a Qt-free x87 build (a subset of this build's tests), a Qt-free build
# with the extended format in software (SoftExtended is held to the x87's
# results bit for bit in this build's platform_core_tests and extended_vectors,
# and runs the whole Qt-free suite as the extended format in the Linux
# extended, aarch64 and web builds), and a build of the programs for the zip
# alone.
stage_windows() {
  local -x WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
  local dir kit_begin
  build plain vlnoska-sim vlnoska-snapshot
  kit_begin=$SECONDS
  local -x VLNOSKA_QT_KIT
  VLNOSKA_QT_KIT=$(scripts/qt-windows.sh | tail -n 1)
  echo "windows: the Qt kit $VLNOSKA_QT_KIT ready after $((SECONDS - kit_begin)) s"
  kit_begin=$SECONDS
  dir=$(preset_dir windows-qt)
  build windows-qt
  WINEPREFIX=$dir/wine-prefix start_wine
  WINEPREFIX=$dir/wine-prefix run_tests windows-qt
  # The server ends on its own a minute after its last program (the suite's
  # last minutes run in prefixes of their own): one already gone is no failure.
  WINEPREFIX=$dir/wine-prefix wineserver -k 2>/dev/null || true
  echo "windows: Qt for Windows, its build and its suite under Wine (the zip and the MSI made and checked" \
    "among it: tests/windows/) in $((SECONDS - kit_begin)) s"
}

stage_web() {
  # The x87's results for SoftExtended to match, the page's expected pixels
  # and rows, the interface's model for the page's DOM test, and the runs of
  # vlnoska-sim to compare with.
  build plain extended-vectors vlnoska-sim web-pixels web-data web-interface
  # puppeteer-core for the browser tests, from the lock file, kept between runs.
  scripts/e2e-modules.sh
  # The test programs under node, the command tests and the page in chromium,
  # Firefox ESR and WebKitGTK.
  build web
  run_tests web
}

stage_fuzz() {
  local source=$root/tests/platform/core/fuzz
  configure fuzz "$source"
  cmake --build "$(preset_dir fuzz "$source")" -j "$jobs"
  run_tests fuzz "$source"
}

stage_a11y() {
  build plain vlnoska
  run_tests a11y
}

stage_package() {
  scripts/package.sh
  if $install_check; then
    local log status=0
    log=$(mktemp)
    scripts/install-check.sh | tee "$log" || status=$?
    if [[ $status -ne 0 ]]; then
      rm -f "$log"
      counted 0 1
      return 1
    fi
    if grep -q '^install-check: NOT CHECKED: ' "$log"; then
      counted 0 0 "skipped $(sed -n 's/^install-check: NOT CHECKED: /install check: /p' "$log")"
    else
      counted 1 0
    fi
    rm -f "$log"
  else
    counted 0 0 "skipped install check: not asked for (CI=true, --install-check or --no-skip runs it)"
  fi
}

for name in "${selected[@]}"; do stage "$name"; done

echo "== stages passed (${selected[*]}) in $((SECONDS - started)) s"
echo "tests: $total_passed passed, $total_failed failed, $total_skipped skipped"
