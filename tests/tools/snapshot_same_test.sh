#!/usr/bin/env bash
# A Windows build's vlnoska-snapshot draws the window pixel for pixel as the
# Linux build's: the spring, the traces, the chart's frame, grid, titles and
# tick labels, the equations and the window's own labels and fields, in the
# same faces (the Windows build's fonts folder holds Linux's Liberation and
# DejaVu faces) with the same hinting. Real glyphs, not empty boxes: the Linux
# build draws them through fontconfig.
#   usage: snapshot_same_test.sh LINUX-VLNOSKA-SNAPSHOT VLNOSKA-SNAPSHOT.EXE
# VLNOSKA_EMULATOR runs the second (Wine). Needs ImageMagick's compare.
set -uo pipefail
linux=$1
windows=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# One run a line: the locale, then the arguments. In a German locale both
# read "0,5" with the decimal comma: Linux from LC_ALL, Windows from the
# regional settings (which Wine sets from LC_ALL).
runs=(
  "C --steps 400 --displacement 12"
  "C --runs 5 --steps 150 --mass 2 --stiffness 3 --displacement -4"
  "C --steps 1 --displacement 0.001"
  "de_DE.UTF-8 --runs 2 --steps 300 --mass 0,5 --displacement -7,25"
)
failed=0
for run in "${runs[@]}"; do
  read -r locale run <<<"$run"
  read -ra args <<<"$run"
  LC_ALL=$locale env -u DISPLAY "$linux" "${args[@]}" "$work/linux.png" || { echo "FAIL: $linux $run" >&2; exit 1; }
  LC_ALL=$locale ${VLNOSKA_EMULATOR:-} "$windows" "${args[@]}" "$work/windows.png" </dev/null ||
    { echo "FAIL: $windows $run (LC_ALL=$locale)" >&2; exit 1; }
  differing=$(compare -metric AE "$work/linux.png" "$work/windows.png" null: 2>&1)
  if [[ $differing != 0 ]]; then
    echo "FAIL: $run (LC_ALL=$locale): $differing pixels differ between Linux and Windows" >&2
    failed=1
  else
    echo "ok: $run (LC_ALL=$locale): $(identify -format '%w x %h' "$work/linux.png") pixels alike"
  fi
done
exit $failed
