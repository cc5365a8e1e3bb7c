#!/usr/bin/env bash
# The program on a real X server: start it under Xvfb, find its window by its
# title, click Start and Stop, check that a trace appeared, start again and
# close the window during the run as a user would (the window manager's
# delete message); the program must exit with status 0.
#   usage: x_smoke_test.sh VLNOSKA X-CLOSE-WINDOW
set -uo pipefail
program=$1
closer=$2
work=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
  [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A free display number, reported by the server once it accepts clients.
Xvfb -displayfd 3 -screen 0 1400x900x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n1 "$work/display")"
export QT_QPA_PLATFORM=xcb

"$program" >"$work/out.log" 2>"$work/err.log" &
app_pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name "^Vlnoska\$" | head -n1)
[[ -n $window ]] || fail "no window titled Vlnoska; stderr: $(cat "$work/err.log")"

# With no window manager the window sits exactly where it asked to be.
geometry=$(xdotool getwindowgeometry "$window")
grep -q 'Position: 281,119' <<<"$geometry" || fail "window not at 281,119: $geometry"
grep -q 'Geometry: 1099x692' <<<"$geometry" || fail "client area not 1099x692: $geometry"

# Start and Stop, relative to the window: Panel2 at (1, 1), GroupBox1 at (8, 0),
# the buttons 75 x 25 at (16, 448) and (16, 488) inside it.
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
# The chart's part of the window in the screenshot $1: the number of pure red
# pixels (the first run's trace), and a checksum of every pixel. A failed
# screenshot or convert fails the test; it is never read as "no pixels".
chart_box=753x690+345+1
shoot() { import -window "$window" "$work/$1" || fail "no screenshot $1"; }
red_in() {
  local out
  out=$(convert "$work/$1" -crop $chart_box +repage -fill black +opaque '#FF0000' \
    -fill white -opaque '#FF0000' -format '%[fx:int(mean*w*h+0.5)]' info:) || fail "convert could not read $1"
  [[ $out =~ ^[0-9]+$ ]] || fail "convert printed '$out' for the red pixels of $1"
  red=$out
}
chart_sum() {
  chart=$(convert "$work/$1" -crop $chart_box +repage rgb:- | sha256sum) || fail "convert could not read $1"
}
# Waits, within a deadline that a busy machine does not reach, until the
# command (which reads screenshots) holds: within SECONDS WHAT COMMAND...
within() {
  local seconds=$1 what=$2
  shift 2
  local end=$((SECONDS + seconds))
  until "$@"; do
    ((SECONDS < end)) || fail "$what: not within $seconds s"
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended while waiting for $what; stderr: $(cat "$work/err.log")"
    sleep 0.1
  done
}
# The run draws its red trace (more than 50 pixels of it).
trace_drawn() { shoot shot.png && red_in shot.png && [[ $red -gt 50 ]]; }
# The chart has changed from the checksum in $before.
chart_changed() { shoot now.png && chart_sum now.png && [[ $chart != "$before" ]]; }

click 62 461
within 30 "a red trace on the chart after Start" trace_drawn
click 62 501

# The chart at rest after Stop: two screenshots in a row alike.
settled() {
  shoot a.png && chart_sum a.png
  local first=$chart
  shoot b.png && chart_sum b.png && [[ $chart == "$first" ]]
}
within 30 "the chart at rest after Stop" settled
before=$chart

# A second run, and the window closed while it runs: once the second run has
# drawn (its trace in another colour), the close.
click 62 461
within 30 "the second run's trace" chart_changed
"$closer" "$window" || fail "could not send the close message"
for _ in $(seq 300); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app_pid" 2>/dev/null; then fail "still running 30 s after the close"; fi
wait "$app_pid"
status=$?
app_pid=
[[ $status -eq 0 ]] || fail "exit status $status; stderr: $(cat "$work/err.log")"
echo "ok: $red red pixels, exit status 0"
