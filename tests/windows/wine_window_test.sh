#!/usr/bin/env bash
# The Windows build's real window under Wine, on Wine's own display (the Qt
# platform plugin "windows" over Wine's X11 driver) on Xvfb, driven from
# outside with xdotool as a user would: it opens at its designed place and
# size, a run started and stopped by clicks shows a trace on the chart and the
# spring in its image, a field that is no number opens the error box (a window
# titled with the application's title, "vlnoska" for vlnoska.exe), and Alt+F4
# during a run ends the process with exit code 0. The box's exact text is the
# in-process tests' job. Then the window at 120 and 144 dpi (125 % and
# 150 %) on screens of 1366 x 768 and 1920 x 1080 less a 48 px taskbar (Wine
# without a window manager has no taskbar: its screen is the area left): the
# window wholly on the screen with the chart and both its axes, Start, Stop,
# Clear and pomalu clicked where the layout puts them, and Shift+F10 opening
# the chart's menu.
#   usage: wine_window_test.sh BIN_DIR LOG_DIR
# BIN_DIR holds vlnoska.exe with the DLLs and plugins it loads (a build's bin/
# or the unpacked portable folder). LOG_DIR gets the logs and the screenshots
# (start.png, run.png, error.png, and dpiDPI-WIDTHxHEIGHT.png for each
# density and screen), and the Wine prefix (LOG_DIR/wine-prefix):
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
# The display's density, in the prefix's registry (a run before may have left
# another); Wine's server reads it when it starts.
set_dpi() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >>"$logs/wineboot.log" 2>&1 ||
    fail "cannot set the density $1 dpi"
  wineserver -k 2>/dev/null
  wineserver -w 2>/dev/null
  wineserver -p </dev/null >/dev/null 2>&1
}
set_dpi 96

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
# once the window has painted (the chart's black frame, ticks and labels on
# its grey: a window not yet painted is black all over).
painted() {
  shot start.png && count frame start.png $chart '#000000' && count face start.png $chart '#F0F0F0' &&
    [[ $frame -gt 1000 && $face -gt 100000 ]]
}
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

# The window at a density on a screen of WIDTH x HEIGHT px: dpi_case DPI WIDTH HEIGHT.
dpi_case() {
  local dpi=$1 width=$2 height=$3 name="dpi$1-$2x$3" geometry x y w h
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
  wineserver -k 2>/dev/null
  rm -f "$logs/display"
  Xvfb -displayfd 3 -screen 0 "${width}x${height}x24" -nolisten tcp 3>"$logs/display" 2>"$logs/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do [[ -s $logs/display ]] && break; sleep 0.1; done
  [[ -s $logs/display ]] || fail "Xvfb did not start: $(cat "$logs/xvfb.log")"
  export DISPLAY=":$(head -n 1 "$logs/display")"
  set_dpi "$dpi"
  (cd "$logs" && exec wine "$bin/vlnoska.exe" >"$logs/vlnoska.out" 2>"$logs/vlnoska.err") &
  app_pid=$!
  window=$(wait_for_window Vlnoska) || fail "$name: no window titled Vlnoska within 30 s"
  # The client area wholly on the screen.
  geometry=$(xdotool getwindowgeometry "$window") || fail "$name: no geometry of the window"
  read -r x y < <(sed -n 's/^ *Position: \([0-9-]*\),\([0-9-]*\).*/\1 \2/p' <<<"$geometry")
  read -r w h < <(sed -n 's/^ *Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p' <<<"$geometry")
  [[ -n $x && -n $w ]] || fail "$name: cannot read the window's geometry: $geometry"
  ((x >= 0 && y >= 0 && x + w <= width && y + h <= height)) || fail "$name: the window leaves the screen: $geometry"
  # Where the layout puts the controls (WindowLayout), in px at 96 dpi: the
  # design's where its window fits the screen at this density (its frame
  # 16 x 39 px), else by the screen layout rule for the client area: the
  # design's column (at least 555 px high, 746 wide) or the compacted group
  # box. Start, Stop, Clear and pomalu's box.
  local arrangement kind sx sy tx ty cx cy px py scale lw lh
  arrangement=$(awk -v dpi="$dpi" -v sw="$width" -v sh="$height" -v w="$w" -v h="$h" 'BEGIN {
    s = dpi / 96; lw = int(w / s); lh = int(h / s)
    fits = (sw / s - 16 >= 1099 && sh / s - 39 >= 692)
    if (fits && (int(w / s + 0.5) != 1099 || int(h / s + 0.5) != 692)) { print "bad"; exit }
    if (fits || (lw >= 746 && lh >= 555)) print "window 62 461 62 501 62 541 135 457", s, lw, lh
    else print "beside 62 120 62 151 148 151 135 120", s, lw, lh }') || fail "$name: awk failed"
  [[ $arrangement != bad ]] || fail "$name: the design fits this screen but the window is not the design's: $geometry"
  read -r kind sx sy tx ty cx cy px py scale lw lh <<<"$arrangement"
  at() { awk -v v="$1" -v s="$scale" 'BEGIN { printf "%d", v * s + 0.5 }'; }
  local dchart dbelow dleft dbox
  dchart="$(at $((lw - 346)))x$(at $((lh - 2)))+$(at 345)+$(at 1)"
  dbelow="$(at $((lw - 346)))x$(at 40)+$(at 345)+$(at $((lh - 41)))"
  dleft="$(at 70)x$(at $((lh - 2)))+$(at 345)+$(at 1)"
  dbox="$(at 14)x$(at 14)+$(at $((px - 7)))+$(at $((py - 7)))"
  # The chart's axes: their labels and titles below and left of the plot, in
  # black, inside the screen, once the window has painted.
  local below left red
  axes() {
    shot "$name-start.png" && count below "$name-start.png" "$dbelow" '#000000' &&
      count left "$name-start.png" "$dleft" '#000000' && [[ $below -gt 100 && $left -gt 100 ]]
  }
  within 60 "$name ($kind): both axes' labels and titles" axes
  # Start and Stop by the mouse: a red trace that comes to rest.
  xdotool mousemove --window "$window" "$(at "$sx")" "$(at "$sy")" click 1
  traced() { shot "$name.png" && count red "$name.png" "$dchart" '#FF0000' && [[ $red -gt 50 ]]; }
  within 60 "$name ($kind): a red trace after a click on Start" traced
  xdotool mousemove --window "$window" "$(at "$tx")" "$(at "$ty")" click 1
  local one two
  rested() {
    shot "$name.png" && sum one "$name.png" "$dchart" && shot "$name-2.png" && sum two "$name-2.png" "$dchart" &&
      [[ $one == "$two" ]]
  }
  within 60 "$name ($kind): the chart at rest after a click on Stop" rested
  # pomalu's box changes when clicked.
  local unticked ticked
  sum unticked "$name.png" "$dbox"
  xdotool mousemove --window "$window" "$(at "$px")" "$(at "$py")" click 1
  tick() { shot "$name-ticked.png" && sum ticked "$name-ticked.png" "$dbox" && [[ $ticked != "$unticked" ]]; }
  within 60 "$name ($kind): pomalu's box ticked by a click" tick
  # Clear empties the chart.
  xdotool mousemove --window "$window" "$(at "$cx")" "$(at "$cy")" click 1
  cleared() { shot "$name-cleared.png" && count red "$name-cleared.png" "$dchart" '#FF0000' && [[ $red -eq 0 ]]; }
  within 60 "$name ($kind): an empty chart after a click on Clear" cleared
  # Shift+F10 opens the chart's menu over the chart's corner (16 px in);
  # Escape closes it.
  local corner bare menu
  corner="$(at 150)x$(at 60)+$((x + $(at 361)))+$((y + $(at 17)))"
  import -window root "$logs/$name-root.png" || fail "no screenshot of the screen"
  sum bare "$name-root.png" "$corner"
  xdotool windowfocus "$window"
  xdotool key shift+F10
  opened() { import -window root "$logs/$name-menu.png" && sum menu "$name-menu.png" "$corner" && [[ $menu != "$bare" ]]; }
  within 60 "$name ($kind): the chart's menu after Shift+F10 ($name-menu.png)" opened
  xdotool key Escape
  xdotool windowfocus "$window"
  xdotool key alt+F4
  for _ in $(seq 300); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$app_pid" 2>/dev/null && fail "$name: still running 30 s after Alt+F4"
  wait "$app_pid" || fail "$name: exit status $? after Alt+F4"
  app_pid=
  echo "ok: $name: the $kind arrangement in ${w}x${h} at $x,$y; Start, Stop, pomalu and Clear clicked, both axes" \
    "shown, Shift+F10 opened the chart's menu"
}
for dpi in 120 144; do
  dpi_case "$dpi" 1366 720
  dpi_case "$dpi" 1920 1032
done
set_dpi 96
