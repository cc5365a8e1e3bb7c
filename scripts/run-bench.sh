#!/usr/bin/env bash
# Runs build/bin/run-bench off screen and on an X server (a private Xvfb), then
# times the empty chart on both by turns, so that the two step times compare
# figures of the same minute. Usage: scripts/run-bench.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
bench=${1:-build}/bin/run-bench
[ -x "$bench" ] || { echo "no $bench: build the target run-bench first" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "xvfb-run missing (Debian package xvfb)" >&2; exit 1; }

# The screen holds the whole window at its designed place (281, 119).
exec xvfb-run -a -s "-screen 0 1920x1200x24" bash -s "$bench" <<'INNER'
set -euo pipefail
bench=$1
step_us() { sed -n 's/.*step_us=\([0-9.]*\).*/\1/p'; }
echo "== QT_QPA_PLATFORM=offscreen $bench"
QT_QPA_PLATFORM=offscreen "$bench"
echo "== QT_QPA_PLATFORM=xcb $bench (DISPLAY=$DISPLAY, Xvfb)"
QT_QPA_PLATFORM=xcb "$bench"
echo "== empty chart by turns: offscreen, xcb (us per step)"
off=() x=()
for turn in 1 2 3; do
  off+=("$(QT_QPA_PLATFORM=offscreen "$bench" --reps 1 empty 2>/dev/null | step_us)")
  x+=("$(QT_QPA_PLATFORM=xcb "$bench" --reps 1 empty 2>/dev/null | step_us)")
  echo "turn $turn: offscreen ${off[-1]} xcb ${x[-1]}"
done
median() { printf '%s\n' "$@" | sort -g | sed -n 2p; }
awk -v o="$(median "${off[@]}")" -v x="$(median "${x[@]}")" \
  'BEGIN { printf "summary: step_us_offscreen=%.1f step_us_xvfb=%.1f xvfb_vs_offscreen=%.2f\n", o, x, x / o }'
INNER
