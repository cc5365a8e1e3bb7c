#!/usr/bin/env bash
# The Windows build's real window under Wine, on Wine's own display (the Qt
# platform plugin "windows" over Wine's X11 driver) on Xvfb, driven from
# outside with xdotool as a user would: it opens at its designed place and
# size, a run started and stopped by clicks shows a trace on the chart and the
# spring in its image, a field that is no number opens the error box (a window
# titled with the application's title, "vlnoska" for vlnoska.exe), and Alt+F4
# during a run ends the process with exit code 0. The box's exact text is the
# in-process tests' job.
#   usage: wine_window_test.sh BIN_DIR LOG_DIR
# BIN_DIR holds vlnoska.exe with the DLLs and plugins it loads (a build's bin/
# or the unpacked portable folder). LOG_DIR gets the logs and the screenshots
# (start.png, run.png, error.png), and the Wine prefix (LOG_DIR/wine-prefix):
# one of its own, whose server starts on this test's display (a server that
# started without one would give the window no display).
set -uo pipefail
[[ $# -eq 2 ]] || { echo "usage: wine_window_test.sh BIN_DIR LOG_DIR" >&2; exit 2; }
bin=$(cd "$1" && pwd) || exit 2
mkdir -p "$2" && logs=$(cd "$2" && pwd) || exit 2
export WINEPREFIX=$logs/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
unset QT_QPA_PLATFORM

xvfb_pid=
app_pid=
cleanup() {
  [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null
  wineserver -k 2>/dev/null
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

[[ -f $bin/vlnoska.exe ]] || fail "no vlnoska.exe in $bin"

# A free display number, reported by the server once it accepts clients; no
# window manager, so a window lies exactly where Wine puts it.
rm -f "$logs/display"
Xvfb -displayfd 3 -screen 0 1400x900x24 -nolisten tcp 3>"$logs/display" 2>"$logs/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s $logs/display ]] && break; sleep 0.1; done
[[ -s $logs/display ]] || fail "Xvfb did not start: $(cat "$logs/xvfb.log")"
export DISPLAY=":$(head -n 1 "$logs/display")"
# The prefix and its server made ahead, on this display, so that their ten
# seconds do not count against the window.
wineserver -k 2>/dev/null
# A server that stays until the end (cleanup ends it), started away from the
# pipes of $(...) that would otherwise wait for it.
mkdir -p "$WINEPREFIX"
wineserver -p </dev/null >/dev/null 2>&1
wineboot -i >"$logs/wineboot.log" 2>&1 || fail "wineboot failed: $(tail -n 5 "$logs/wineboot.log")"

# Started from elsewhere than its folder, as a shortcut would.
(cd "$logs" && exec wine "$bin/vlnoska.exe" >"$logs/vlnoska.out" 2>"$logs/vlnoska.err") &
app_pid=$!

# xdotool's --name is a case-blind pattern: the windows whose title is exactly $1.
windows_titled() {
  local id
  for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
    [[ $(xdotool getwindowname "$id" 2>/dev/null) == "$1" ]] && echo "$id"
  done
}
wait_for_window() {
  local id
  for _ in $(seq 300); do
    id=$(windows_titled "$1" | head -n 1)
    [[ -n $id ]] && { echo "$id"; return 0; }
    kill -0 "$app_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
window=$(wait_for_window Vlnoska) || fail "no window titled Vlnoska within 30 s; stderr: $(cat "$logs/vlnoska.err")"

# The client area of the design, 1099 x 692, at the designed place (281, 119)
# plus the frame that Wine's metrics give the window.
geometry=$(xdotool getwindowgeometry "$window")
read -r x y < <(sed -n 's/^ *Position: \([0-9-]*\),\([0-9-]*\).*/\1 \2/p' <<<"$geometry")
grep -q 'Geometry: 1099x692$' <<<"$geometry" || fail "client area not 1099x692: $geometry"
((x >= 281 && x <= 281 + 16 && y >= 119 && y <= 119 + 40)) ||
  fail "window not at its designed place (281, 119) with a frame: $geometry"

shot() { import -window "$window" "$logs/$1" || fail "no screenshot $1"; }
# count VAR PICTURE BOX COLOUR: sets VAR to the number of pixels of the colour
# (#RRGGBB) in the box (WxH+X+Y) of the picture, from ImageMagick's histogram
# ("   COUNT: (R,G,B) #RRGGBB ..."). A failed convert fails the test: it is
# never read as "no such pixels".
count() {
  local histogram
  histogram=$(convert "$logs/$2" -crop "$3" +repage -depth 8 -format '%c' histogram:info:) ||
    fail "convert could not read $2"
  [[ -n $histogram ]] || fail "convert gave no histogram of $2"
  printf -v "$1" '%s' "$(awk -v colour="$4" 'toupper($3) == toupper(colour) { n += $1 } END { print n + 0 }' \
    <<<"$histogram")"
}
# A checksum of the box's pixels: sum VAR PICTURE BOX.
sum() {
  local out
  out=$(convert "$logs/$2" -crop "$3" +repage rgb:- | sha256sum) || fail "convert could not read $2"
  printf -v "$1" '%s' "$out"
}
# Waits, within a deadline that a busy machine does not reach, until the
# command (which reads screenshots) holds: within SECONDS WHAT COMMAND...
within() {
  local seconds=$1 what=$2
  shift 2
  local end=$((SECONDS + seconds))
  until "$@"; do
    ((SECONDS < end)) || fail "$what: not within $seconds s"
    kill -0 "$app_pid" 2>/dev/null || fail "vlnoska.exe ended while waiting for $what; stderr: $(cat "$logs/vlnoska.err")"
    sleep 0.2
  done
}
# Relative to the client area: Panel2 at (1, 1), GroupBox1 at (8, 0) inside it,
# its buttons 75 x 25 at (16, 448), (16, 488); Edit1 57 x 21 at (120, 88);
# Image1 129 x 673 at (208, 16) in Panel2; Chart1 753 x 690 at (345, 1).
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
start() { click 62 461; }
stop() { click 62 501; }
spring=129x673+209+17
chart=753x690+345+1

# Before the first run the image shows nothing: the panel's colour alone,
# once the window has painted (the chart's black frame, ticks and labels).
painted() { shot start.png && count frame start.png $chart '#000000' && [[ $frame -gt 1000 ]]; }
within 60 "the window's first paint" painted
count white start.png $spring '#FFFFFF'
count black start.png $spring '#000000'
[[ $white -eq 0 && $black -eq 0 ]] || fail "the spring's image is not empty before the first run (start.png)"

# A fast run, stopped once it has drawn. Its trace is red (the first run's
# colour); the spring is black on white under its red ceiling plate. Stopped,
# the window comes to rest: two screenshots in a row alike.
start
drawn() {
  shot run.png && count red run.png $chart '#FF0000' && count white run.png $spring '#FFFFFF' &&
    count black run.png $spring '#000000' && count plate run.png $spring '#FF0000' &&
    [[ $red -gt 50 && $white -gt 40000 && $black -gt 200 && $plate -gt 100 ]]
}
within 60 "a red trace on the chart and the spring in the image after Start (run.png)" drawn
stop
at_rest() {
  shot rest1.png && sum one rest1.png $chart && shot rest2.png && sum two rest2.png $chart && [[ $one == "$two" ]]
}
within 60 "the chart at rest after Stop" at_rest
before=$two

# A mass that is no number: Start opens the error box, titled with the
# application's title; Enter closes it.
click 148 98
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 "abc"
start
box=$(wait_for_window vlnoska) || fail "no error box titled vlnoska after Start with the mass 'abc'"
import -window "$box" "$logs/error.png" || fail "no screenshot of the error box"
xdotool windowfocus "$box"
xdotool key Return
for _ in $(seq 300); do [[ -z $(windows_titled vlnoska) ]] && break; sleep 0.1; done
[[ -z $(windows_titled vlnoska) ]] || fail "the error box did not close on Enter"

# Stop ends the failed run; with the mass mended, a new run, and the window
# closed during it as a user would, with Alt+F4.
stop
click 148 98
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 "1"
start
changed() { shot again.png && sum now again.png $chart && [[ $now != "$before" ]]; }
within 60 "the new run's trace on the chart" changed
xdotool windowfocus "$window"
xdotool key alt+F4
for _ in $(seq 300); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app_pid" 2>/dev/null && fail "still running 30 s after Alt+F4"
wait "$app_pid"
status=$?
app_pid=
[[ $status -eq 0 ]] || fail "exit status $status after Alt+F4; stderr: $(cat "$logs/vlnoska.err")"
echo "ok: the window at $x,$y with 1099x692, $red red pixels of trace, a spring of $black black pixels," \
  "the error box titled vlnoska, exit status 0"
