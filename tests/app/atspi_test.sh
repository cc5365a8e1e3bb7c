#!/usr/bin/env bash
# The window through the desktop's accessibility bus (AT-SPI), as a screen
# reader meets it: a virtual X server of 1366 x 768 (a common school laptop),
# a D-Bus session with the accessibility bus, a window manager (openbox, so
# that the window takes the keyboard focus), and the program started with
# accessibility on. atspi_check.py then reads the tree and drives the window
# with the keyboard alone.
#   usage: atspi_test.sh VLNOSKA [LOG-DIR]
# Needs: xvfb xauth dbus-x11 at-spi2-core openbox python3-pyatspi xdotool.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "$1")
work=$(mktemp -d)
logs=${2:-$work}
mkdir -p "$logs"
pids=()
cleanup() {
  local status=$?
  # Stop what this script started, newest first, each by its own id.
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  [[ -n ${DBUS_SESSION_BUS_PID:-} ]] && kill "$DBUS_SESSION_BUS_PID" 2>/dev/null || true
  if [[ $status -ne 0 ]]; then
    for f in "$logs"/*.log; do [[ -s $f ]] && { echo "--- $f"; tail -n 30 "$f"; }; done
  fi
  [[ $logs == "$work" ]] && rm -rf "$work"
  exit $status
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$work/display" 2>"$logs/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

eval "$(dbus-launch --sh-syntax)"
export DBUS_SESSION_BUS_ADDRESS DBUS_SESSION_BUS_PID
# The bus launcher lies outside PATH, where at-spi2-core put it.
launcher=$(dpkg-query -L at-spi2-core 2>/dev/null | grep -m1 '/at-spi-bus-launcher$') || launcher=/usr/libexec/at-spi-bus-launcher
[[ -x $launcher ]] || { echo "no at-spi-bus-launcher (Debian: at-spi2-core)" >&2; exit 1; }
"$launcher" --launch-immediately >"$logs/at-spi.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
  sleep 0.1
done
dbus-send --session --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
  string:org.a11y.Status string:IsEnabled variant:boolean:true
openbox >"$logs/openbox.log" 2>&1 &
pids+=($!)
# Ready once it has set up its desktops (before that the window could open
# unmanaged).
for _ in $(seq 100); do xdotool get_desktop >/dev/null 2>&1 && break; sleep 0.1; done
xdotool get_desktop >/dev/null || { echo "openbox did not start" >&2; exit 1; }

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb LANG=cs_CZ.UTF-8 LC_ALL= \
  "$program" >"$logs/vlnoska.log" 2>&1 &
app=$!
pids+=($app)
window=$(timeout 20 xdotool search --sync --onlyvisible --name "^Vlnoska\$" | head -n1) || { echo "no window titled Vlnoska" >&2; xdotool search --name . getwindowname %@ >&2 || true; exit 1; }
# Once openbox manages the window it can activate it (keyboard focus).
for _ in $(seq 50); do timeout 2 xdotool windowactivate --sync "$window" 2>/dev/null && break; sleep 0.2; done

timeout 150 /usr/bin/python3 "$here/atspi_check.py" "$app"
