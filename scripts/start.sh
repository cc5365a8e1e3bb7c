#!/usr/bin/env bash
# Installs what the window needs (scripts/deps.sh start), builds Vlnoska into
# build/ and starts it. A first build leaves the tests and benchmarks out
# (scripts/test.sh builds them); a build/ configured before keeps its options.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh start
options=()
[[ -f build/CMakeCache.txt ]] ||
  options=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVLNOSKA_BUILD_TESTS=OFF -DVLNOSKA_BUILD_BENCH=OFF)
mkdir -p build
cmake -S . -B build "${options[@]}" >build/configure.log 2>&1 ||
  { cat build/configure.log >&2; echo "start.sh: configuring build/ failed (log above, in build/configure.log)" >&2; exit 1; }
cmake --build build --target vlnoska vlnoska-sim vlnoska-snapshot

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  cat >&2 <<'MSG'
Vlnoska is built (build/bin/vlnoska) but there is no display to open its window on.
Start it from a desktop session, or on a headless machine run it under a virtual
X server (Debian's xvfb):  xvfb-run -a build/bin/vlnoska
For numbers without a window:  build/bin/vlnoska-sim 1 1 15
For a picture of the window:   build/bin/vlnoska-snapshot --steps 200 window.png
MSG
  exit 1
fi
exec build/bin/vlnoska
