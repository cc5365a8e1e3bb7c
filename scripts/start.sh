#!/usr/bin/env bash
# Installs what is missing, builds Vlnoska and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target vlnoska vlnoska-sim vlnoska-snapshot

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  cat >&2 <<'MSG'
Vlnoska is built (build/bin/vlnoska) but there is no display to open its window on.
Start it from a desktop session, or on a headless machine run it under a virtual
X server:  xvfb-run -a build/bin/vlnoska
For numbers without a window:  build/bin/vlnoska-sim 1 1 15
For a picture of the window:   build/bin/vlnoska-snapshot --steps 200 window.png
MSG
  exit 1
fi
exec build/bin/vlnoska
