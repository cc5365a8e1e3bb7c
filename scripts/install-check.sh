#!/usr/bin/env bash
# Installs the Vlnoska package on this machine, checks it as a user and a
# desktop would find it, removes it and checks that nothing of it is left:
#   - /usr/bin/vlnoska, /usr/bin/vlnoska-sim and /usr/bin/vlnoska-snapshot print their version;
#     vlnoska-sim prints README.md's reference run; vlnoska-snapshot writes a PNG;
#   - /usr/bin/vlnoska opens its window on a virtual X server (Xvfb) and exits
#     with status 0 when the window is closed as a user closes it;
#   - the desktop entry, the icons, the AppStream data and the manual pages are
#     where desktops and man look for them, and pass their validators;
#   - after apt-get purge, every file the package had installed is gone.
# Checks nothing, and says so in its last line ("install-check: NOT CHECKED:
# ..."), when a Vlnoska package is installed already or a file of the package
# exists already (a vlnoska installed by other means): it never touches those.
# That is a failure (status 1) where skips are refused: CI=true, or
# VLNOSKA_NO_SKIP=1 (scripts/test.sh --no-skip); elsewhere status 0.
#   usage: scripts/install-check.sh [PACKAGE.deb]  (default: dist/vlnoska_*.deb)
set -euo pipefail
deb=${1:+$(realpath "$1")}
cd "$(dirname "$0")/.."

if [[ -z $deb ]]; then
  debs=(dist/vlnoska_*.deb)
  [[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || { echo "install-check: expected one dist/vlnoska_*.deb (scripts/package.sh makes it)" >&2; exit 1; }
  deb=${debs[0]}
fi
deb=$(realpath "$deb")
name=$(dpkg-deb -f "$deb" Package)
version=$(dpkg-deb -f "$deb" Version)
version=${version#*:}
version=${version%-*}

sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"
not_checked() {
  echo "install-check: NOT CHECKED: installing, the installed files and removal, because $*"
  [[ ${CI:-} == true || ${VLNOSKA_NO_SKIP:-} == 1 ]] || exit 0
  echo "install-check: FAIL: nothing was checked, and skips are refused here (CI=true or VLNOSKA_NO_SKIP=1)" >&2
  exit 1
}

status=$(dpkg-query -W -f='${db:Status-Status}' "$name" 2>/dev/null || true)
if [[ -n $status && $status != not-installed ]]; then
  not_checked "the package $name is on this machine already ($status) and is not touched"
fi
while read -r path; do
  path=${path#.}
  if [[ -e $path && ! -d $path ]]; then
    not_checked "$path exists already (a Vlnoska installed by other means?) and is not touched"
  fi
done < <(dpkg-deb --fsys-tarfile "$deb" | tar -t)

work=$(mktemp -d)
xvfb_pid=
app_pid=
installed=false
cleanup() {
  [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
  if $installed; then
    echo "install-check: removing $name after a failure"
    apt_get purge -y "$name" || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "install-check: FAIL: $*" >&2; exit 1; }
# apt-get with its output in a log, shown when it fails.
apt_get() {
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -q "$@" >"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; return 1; }
}
ok() { echo "install-check: ok: $*"; }

echo "install-check: installing $deb"
installed=true
apt_get install -y "$deb" || fail "apt-get install $deb failed"
dpkg-query -L "$name" >"$work/files"

# The command-line tools from their installed places.
for tool in vlnoska vlnoska-sim vlnoska-snapshot; do
  [[ $(command -v "$tool") == /usr/bin/$tool ]] || fail "$tool is not found on PATH as /usr/bin/$tool"
  out=$("/usr/bin/$tool" --version) || fail "$tool --version exited with status $?"
  [[ $out == "$tool $version" ]] || fail "$tool --version printed '$out', expected '$tool $version'"
done
ok "vlnoska, vlnoska-sim and vlnoska-snapshot print version $version"

# README.md's reference run: the lines after its vlnoska-sim command line.
awk 'f && /^      [^ ]/ { sub(/^ +/, ""); print; next } f { exit }
     /^ +\$ build\/bin\/vlnoska-sim --steps 3 1 1 15$/ { f = 1 }' README.md >"$work/expected.csv"
[[ $(wc -l <"$work/expected.csv") -eq 4 ]] || fail "README.md's reference run of vlnoska-sim --steps 3 1 1 15 not found"
/usr/bin/vlnoska-sim --steps 3 1 1 15 >"$work/sim.csv" || fail "vlnoska-sim --steps 3 1 1 15 exited with status $?"
diff -u "$work/expected.csv" "$work/sim.csv" || fail "vlnoska-sim differs from README.md's reference run"
ok "vlnoska-sim --steps 3 1 1 15 prints README.md's three reference lines"

env -u DISPLAY -u QT_QPA_PLATFORM /usr/bin/vlnoska-snapshot --steps 10 "$work/out.png" \
  || fail "vlnoska-snapshot --steps 10 exited with status $?"
[[ $(head -c 8 "$work/out.png" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] || fail "vlnoska-snapshot wrote no PNG"
size=$(identify -format '%wx%h' "$work/out.png") || fail "the snapshot does not read as a picture"
ok "vlnoska-snapshot --steps 10 wrote a PNG of $size pixels"

# The window on a virtual X server, closed the way a window manager closes it.
g++ -std=c++20 -O1 -o "$work/x-close-window" tests/app/xclosewindow.cpp -lX11
Xvfb -displayfd 3 -screen 0 1400x900x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
DISPLAY=":$(head -n1 "$work/display")"
export DISPLAY
QT_QPA_PLATFORM=xcb /usr/bin/vlnoska >"$work/app.out" 2>"$work/app.err" &
app_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Vlnoska$' | head -n1) || true
[[ -n $window ]] || fail "no window titled Vlnoska on the X server; stderr: $(cat "$work/app.err")"
geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
"$work/x-close-window" "$window" || fail "could not ask the window to close"
for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app_pid" 2>/dev/null && fail "vlnoska still runs 10 s after its window was closed"
app_status=0
wait "$app_pid" || app_status=$?
app_pid=
[[ $app_status -eq 0 ]] || fail "vlnoska exited with status $app_status; stderr: $(cat "$work/app.err")"
kill "$xvfb_pid" 2>/dev/null
xvfb_pid=
ok "/usr/bin/vlnoska opened its $geometry window on Xvfb and exited with status 0 when it was closed"

# Where desktops look: the launcher entry, its icon, the AppStream data.
desktop=/usr/share/applications/vlnoska.desktop
[[ -f $desktop ]] || fail "no $desktop"
desktop-file-validate "$desktop" || fail "$desktop does not validate"
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[[ $(command -v "$exec_name") == /usr/bin/vlnoska ]] || fail "Exec=$exec_name is not /usr/bin/vlnoska on PATH"
icon=$(sed -n 's/^Icon=//p' "$desktop")
for size in 16x16 32x32 48x48 64x64 128x128 256x256; do
  [[ -f /usr/share/icons/hicolor/$size/apps/$icon.png ]] || fail "no $size icon $icon.png in the hicolor theme"
done
[[ -f /usr/share/icons/hicolor/scalable/apps/$icon.svg ]] || fail "no scalable icon $icon.svg in the hicolor theme"
metainfo=/usr/share/metainfo/cz.vlnoska.Vlnoska.metainfo.xml
[[ -f $metainfo ]] || fail "no $metainfo"
appstreamcli validate --no-net "$metainfo" || fail "$metainfo does not validate"
launchable=$(sed -n 's/.*<launchable type="desktop-id">\(.*\)<\/launchable>.*/\1/p' "$metainfo")
[[ -f /usr/share/applications/$launchable ]] || fail "the AppStream data launches $launchable, which is not installed"
ok "desktop entry, icons ($icon) and AppStream data in place and valid"

# The manual pages, as man finds them.
for page in vlnoska vlnoska-sim vlnoska-snapshot; do
  found=$(man -w "$page" 2>/dev/null) || {
    grep -rs '^path-exclude.*/usr/share/man' /etc/dpkg/dpkg.cfg.d/ && echo "(dpkg is set to leave out manual pages on this machine)" >&2
    fail "man -w $page finds no manual page"
  }
  [[ $found == /usr/share/man/man1/$page.1.gz ]] || fail "man -w $page found $found, not the package's page"
  man "$page" >/dev/null 2>"$work/man.err" || fail "man $page failed: $(cat "$work/man.err")"
  # The Czech page, for a Czech locale (LANGUAGE stands for one here: this
  # machine may have no Czech locale installed).
  found=$(LANGUAGE=cs man -w "$page" 2>/dev/null) || fail "man -w $page finds no page for Czech"
  [[ $found == /usr/share/man/cs/man1/$page.1.gz ]] || fail "man -w $page found $found for Czech, not the Czech page"
  LANGUAGE=cs man "$page" >/dev/null 2>"$work/man.err" || fail "man $page in Czech failed: $(cat "$work/man.err")"
done
ok "man -w finds vlnoska(1), vlnoska-sim(1) and vlnoska-snapshot(1), in English and in Czech"

# Removal: the package and every file it installed are gone; a folder it
# shared may stay when another package owns it or it holds other files.
echo "install-check: removing $name"
apt_get purge -y "$name" || fail "apt-get purge $name failed"
installed=false
status=$(dpkg-query -W -f='${db:Status-Status}' "$name" 2>/dev/null || true)
[[ -z $status || $status == not-installed ]] || fail "$name is still known to dpkg as '$status' after the purge"
left=0
while read -r path; do
  [[ -e $path || -L $path ]] || continue
  if [[ -d $path && ! -L $path ]]; then
    [[ -n $(ls -A "$path") ]] && continue
    dpkg-query -S "$path" >/dev/null 2>&1 && continue
  fi
  echo "left behind: $path" >&2
  left=$((left + 1))
done <"$work/files"
[[ $left -eq 0 ]] || fail "$left paths of the package are left after the purge"
ok "purged; none of the $(wc -l <"$work/files") paths the package listed is left"
