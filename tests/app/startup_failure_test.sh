#!/usr/bin/env bash
# Without a display the program cannot open its window: it must say so on
# stderr under "Application Error" and exit with status 1, not abort. A
# Windows build (VLNOSKA_EMULATOR runs it under Wine, which takes the Qt
# platform from WINEQT_QPA_PLATFORM) is asked for the X platform too, which it
# does not have: the same failure to open the window.
set -uo pipefail
program=$1
err=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb WINEQT_QPA_PLATFORM=xcb ${VLNOSKA_EMULATOR:-} "$program" \
  2>&1 >/dev/null </dev/null)
status=$?
if [[ $status -ne 1 ]]; then
  echo "expected exit status 1, got $status; stderr: $err" >&2
  exit 1
fi
if ! grep -q '^Application Error: ' <<<"$err"; then
  echo "no 'Application Error' line on stderr: $err" >&2
  exit 1
fi
echo "ok: ${err%$'\r'}"
