#!/usr/bin/env bash
# Runs build/bin/run-bench off screen and on an X server (a private Xvfb), then
# times the empty chart and the 1-trace chart on both by turns, so that the
# two platforms' step and idle pump times compare figures of the same minute.
# Usage: scripts/run-bench.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
bench=${1:-build}/bin/run-bench
[ -x "$bench" ] || { echo "no $bench: build the target run-bench first" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "xvfb-run missing (Debian package xvfb)" >&2; exit 1; }

# The screen holds the whole window at its designed place (281, 119).
exec xvfb-run -a -s "-screen 0 1920x1200x24" bash -s "$bench" <<'INNER'
set -euo pipefail
bench=$1
field() { sed -n "s/.* $1=\\([0-9.]*\\).*/\\1/p"; }
echo "== QT_QPA_PLATFORM=offscreen $bench"
QT_QPA_PLATFORM=offscreen "$bench"
echo "== QT_QPA_PLATFORM=xcb $bench (DISPLAY=$DISPLAY, Xvfb)"
QT_QPA_PLATFORM=xcb "$bench"
echo "== empty and 1-trace charts by turns: offscreen, xcb (mean us per step, per idle pump pass)"
off=() x=() off_pump=() x_pump=() off_ratio=() x_ratio=()
for turn in 1 2 3; do
  summary=$(QT_QPA_PLATFORM=offscreen "$bench" --reps 1 empty traces1 2>/dev/null | grep '^summary:')
  off+=("$(field step_us <<<"$summary")") off_pump+=("$(field pump_us <<<"$summary")")
  off_ratio+=("$(field step_vs_pump <<<"$summary")")
  summary=$(QT_QPA_PLATFORM=xcb "$bench" --reps 1 empty traces1 2>/dev/null | grep '^summary:')
  x+=("$(field step_us <<<"$summary")") x_pump+=("$(field pump_us <<<"$summary")")
  x_ratio+=("$(field step_vs_pump <<<"$summary")")
  echo "turn $turn: offscreen step ${off[-1]} pump ${off_pump[-1]}, xcb step ${x[-1]} pump ${x_pump[-1]}"
done
median() { printf '%s\n' "$@" | sort -g | sed -n 2p; }
awk -v o="$(median "${off[@]}")" -v x="$(median "${x[@]}")" \
  -v op="$(median "${off_pump[@]}")" -v xp="$(median "${x_pump[@]}")" \
  -v orat="$(median "${off_ratio[@]}")" -v xrat="$(median "${x_ratio[@]}")" \
  'BEGIN { printf "summary: step_us_offscreen=%.1f step_us_xvfb=%.1f xvfb_vs_offscreen=%.2f pump_us_offscreen=%.1f pump_us_xvfb=%.1f step_vs_pump_offscreen=%.2f step_vs_pump_xvfb=%.2f\n", o, x, x / o, op, xp, orat, xrat }'
INNER
