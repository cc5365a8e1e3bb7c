#!/usr/bin/env bash
# The desktop's screenshots for the guide (docs/cs/): the window on Xvfb
# (1366 x 768, with openbox for the windows' title bars; the window moved to
# the top left, the pictures of the screen's size) in a locale, after two
# slow runs with k = 2 N/m (x = 15 m for 5 s, then 8 m for 3 s), then the
# chart's menu, the save dialog (Ctrl+S), the print dialog (Ctrl+P; where no
# printer is set up, the box that offers a PDF instead), the spring's menu,
# a field's own menu and the error box of a mass "abc".
#   docs/tools/guide-desktop-shots.sh BIN_DIR LOCALE OUT_DIR PREFIX
#   (for example build/bin cs_CZ.UTF-8 /tmp/shots cs)
# Needs Xvfb, xdotool, ImageMagick's import (scripts/deps.sh test-plain) and
# openbox (test-a11y).
set -u
[[ $# -eq 4 ]] || { echo "usage: guide-desktop-shots.sh BIN_DIR LOCALE OUT_DIR PREFIX" >&2; exit 2; }
bin=$1 locale=$2 out=$3 prefix=$4
mkdir -p "$out"
# A teacher's home with the documents' folder the save dialog opens in.
work=$(mktemp -d /tmp/ucitel.XXXX)
mkdir -p "$work/Dokumenty" "$work/.config"
echo 'XDG_DOCUMENTS_DIR="$HOME/Dokumenty"' >"$work/.config/user-dirs.dirs"
display=$((RANDOM % 400 + 5100))
Xvfb ":$display" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
app= wm=
trap 'kill $app $wm $xvfb 2>/dev/null; rm -rf "$work"' EXIT
sleep 1
export DISPLAY=:$display
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
sleep 1
env HOME="$work" LANG="$locale" LC_ALL= LANGUAGE= QT_QPA_PLATFORM=xcb "$bin/vlnoska" >"$out/$prefix-app.log" 2>&1 &
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Vlnoska$' | head -n1)
[[ -n $window ]] || { echo "guide-desktop-shots.sh: no window: $(cat "$out/$prefix-app.log")" >&2; exit 1; }
xdotool windowmove "$window" 0 0
sleep 1
# The controls' middles in the window, from the window design's places.
click() { xdotool mousemove --window "$window" "$1" "$2" click "${3:-1}"; }
typein() { click "$1" "$2"; xdotool key ctrl+a; xdotool type "$3"; }
shot() { sleep 0.7; import -window root "$out/$prefix-$1.png"; }
start=(62 461) stop=(62 501) slow=(157 457) mass=(157 99) stiffness=(157 131) displacement=(157 195)
typein "${stiffness[@]}" 2
click "${slow[@]}"
click "${start[@]}"; sleep 5; click "${stop[@]}"; sleep 0.5
typein "${displacement[@]}" 8
click "${start[@]}"; sleep 3; click "${stop[@]}"; sleep 0.5
xdotool mousemove --window "$window" 20 20
shot window
click 700 300 3; shot chart-menu
xdotool key Escape; sleep 0.3
click 700 300; xdotool key ctrl+s; sleep 1; shot save-dialog
xdotool key Escape; sleep 1
click 700 300; xdotool key ctrl+p; sleep 2; shot print-dialog
xdotool key Escape; sleep 1
click 273 353 3; shot spring-menu
xdotool key Escape; sleep 0.3
click "${mass[@]}" 3; shot field-menu
xdotool key Escape; sleep 0.3
typein "${mass[@]}" abc; click "${start[@]}"; shot error-box
xdotool key Return; sleep 0.3
rm -f "$out/$prefix-app.log"
