#!/usr/bin/env bash
# Checks what a teacher downloads for Windows, as scripts/windows.sh --dist
# wrote it into DIST_DIR, under Wine in a prefix of its own (WORK_DIR/wine-prefix):
# - the zip: one folder with the three programs and no other; every DLL in it
#   is one that a program or plugin imports; the programs speak Czech where
#   Windows does, English elsewhere; made read-only (as on a USB
#   stick or a share), its programs run from it, started from another folder,
#   and write nothing beside themselves (the folder's files, checksummed
#   before and after, and the starting folder stay as they were), its real
#   window included (wine_window_test.sh on the unpacked folder);
# - the MSI: a silent install puts the same files into Program Files\Vlnoska,
#   whose vlnoska.exe answers --version, a Start-menu shortcut to it and one
#   Apps & features entry with the version; a newer version (built here from
#   the same files) replaces it, leaving one entry; the older one is then
#   refused; a silent uninstall leaves no program file, shortcut or entry.
# With the Linux build's vlnoska-snapshot as LINUX_SNAPSHOT, the zip's
# vlnoska-snapshot.exe must draw the same window as it, pixel for pixel, text
# included (the fonts the folder ships).
#   usage: dist_check.sh DIST_DIR WORK_DIR [LINUX_SNAPSHOT]   (WORK_DIR is emptied first)
set -uo pipefail
[[ $# -eq 2 || $# -eq 3 ]] || { echo "usage: dist_check.sh DIST_DIR WORK_DIR [LINUX_SNAPSHOT]" >&2; exit 2; }
linux_snapshot=${3:+$(realpath "$3")}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
dist=$(cd "$1" && pwd) || exit 2
rm -rf "$2" && mkdir -p "$2" && work=$(cd "$2" && pwd) || exit 2
version=$(sed -n 's/^project(Vlnoska VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
zip_file=$dist/vlnoska-windows-$version.zip
msi_file=$dist/vlnoska-$version-x64.msi

export WINEPREFIX=$work/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
unset QT_QPA_PLATFORM DISPLAY
folder=
cleanup() {
  wineserver -k 2>/dev/null
  [[ -n $folder && -d $folder ]] && chmod -R u+w "$folder"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
ok() { echo "ok: $*"; }

[[ -f $zip_file ]] || fail "no $zip_file"
[[ -f $msi_file ]] || fail "no $msi_file"
# A server that stays until the end (cleanup ends it), started away from the
# pipes of $(...) that would otherwise wait for it.
mkdir -p "$WINEPREFIX"
wineserver -p </dev/null >/dev/null 2>&1
wineboot -i >"$work/wineboot.log" 2>&1 || fail "wineboot failed: $(tail -n 5 "$work/wineboot.log")"

# --- The portable zip -------------------------------------------------------
mkdir -p "$work/usb"
unzip -q "$zip_file" -d "$work/usb" || fail "cannot unpack $zip_file"
[[ $(ls -A "$work/usb") == "vlnoska-windows-$version" ]] ||
  fail "the zip holds more than the one folder vlnoska-windows-$version: $(ls -A "$work/usb" | tr '\n' ' ')"
folder=$work/usb/vlnoska-windows-$version
programs=$(cd "$folder" && find . -iname '*.exe' | sed 's|^\./||' | sort | tr '\n' ' ')
[[ $programs == "vlnoska-sim.exe vlnoska-snapshot.exe vlnoska.exe " ]] ||
  fail "the folder's programs are not exactly vlnoska.exe, vlnoska-sim.exe, vlnoska-snapshot.exe: $programs"
for plugin in platforms/qwindows.dll platforms/qoffscreen.dll; do
  [[ -f $folder/$plugin ]] || fail "the folder has no $plugin"
done
# Every DLL beside the programs is imported by one of the folder's files.
imports=$(find "$folder" \( -iname '*.exe' -o -iname '*.dll' \) -exec x86_64-w64-mingw32-objdump -p {} + |
  sed -n 's/^\s*DLL Name: //p' | tr '[:upper:]' '[:lower:]' | sort -u) || fail "objdump could not read the folder's files"
[[ -n $imports ]] || fail "objdump found no imported DLL in the folder"
for dll in "$folder"/*.dll; do
  name=$(basename "$dll")
  grep -qx "${name,,}" <<<"$imports" || fail "$name is in the folder, but nothing there imports it"
done
ok "the zip: one folder, $(find "$folder" -type f | wc -l) files, the programs $programs"

# Read-only, as on a share; root ignores the modes, so the checksums decide.
chmod -R a-w "$folder"
manifest() { (cd "$folder" && find . -printf '%y %m %p\n' | sort && find . -type f -exec sha256sum {} + | sort -k 2); }
manifest >"$work/before.txt"
mkdir -p "$work/start" "$work/out"
run() { (cd "$work/start" && wine "$@" </dev/null); }

answer=$(run "$folder/vlnoska.exe" --version | tr -d '\r') || fail "vlnoska.exe --version exited with status $?"
[[ $answer == "vlnoska $version" ]] || fail "vlnoska.exe --version printed '$answer'"
answer=$(run "$folder/vlnoska-sim.exe" --version | tr -d '\r') || fail "vlnoska-sim.exe --version exited with status $?"
[[ $answer == "vlnoska-sim $version" ]] || fail "vlnoska-sim.exe --version printed '$answer'"
# The language Windows speaks (Wine takes it from LC_ALL), with Qt's own
# catalogue of it beside the programs.
[[ -f $folder/translations/qtbase_cs.qm ]] || fail "the folder has no translations/qtbase_cs.qm (Qt's Czech texts)"
for program in vlnoska.exe vlnoska-sim.exe vlnoska-snapshot.exe; do
  for pair in "cs_CZ.UTF-8|Použití: " "C|Usage: "; do
    first=$( (cd "$work/start" && env LC_ALL="${pair%%|*}" wine "$folder/$program" --help </dev/null) | head -n1 | tr -d '\r')
    [[ $first == "${pair#*|}"* ]] || fail "$program --help with LC_ALL=${pair%%|*} begins '$first'"
  done
done
ok "vlnoska.exe, vlnoska-sim.exe and vlnoska-snapshot.exe --help in Czech and English, Qt's Czech catalogue beside them"
# The run of the README, to the last digit, with Windows' line ends.
expected=$'step,t,x,v\r\n1,0.05,14.9625,-0.75\r\n2,0.1,14.88759375,-1.4981250000000002\r\n3,0.15000000000000002,14.775468515625,-2.2425046875000003\r'
answer=$(LC_ALL=C run "$folder/vlnoska-sim.exe" --steps 3 1 1 15) || fail "vlnoska-sim.exe exited with status $?"
[[ $answer == "$expected" ]] || fail "vlnoska-sim.exe --steps 3 1 1 15 printed: $answer"
run "$folder/vlnoska-snapshot.exe" --steps 400 --displacement 12 "$work/out/snapshot.png" >"$work/snapshot.log" 2>&1 ||
  fail "vlnoska-snapshot.exe exited with status $?: $(cat "$work/snapshot.log")"
size=$(identify -format '%wx%h' "$work/out/snapshot.png" 2>/dev/null) || fail "vlnoska-snapshot.exe wrote no PNG"
[[ $size == 1099x692 ]] || fail "the snapshot is $size, not the window's 1099x692"
red=$(convert "$work/out/snapshot.png" -crop 753x690+345+1 +repage -depth 8 -format '%c' histogram:info: |
  awk 'toupper($3) == "#FF0000" { n += $1 } END { print n + 0 }') || fail "convert could not read the snapshot"
[[ $red -gt 50 ]] || fail "the snapshot shows no red trace ($red pixels)"
if [[ -n $linux_snapshot ]]; then
  "$linux_snapshot" --steps 400 --displacement 12 "$work/out/linux.png" >"$work/linux-snapshot.log" 2>&1 ||
    fail "$linux_snapshot exited with status $?: $(cat "$work/linux-snapshot.log")"
  differ=$(compare -metric AE "$work/out/snapshot.png" "$work/out/linux.png" "$work/out/difference.png" 2>&1)
  [[ $differ == 0 ]] || fail "vlnoska-snapshot.exe's picture differs from the Linux build's in $differ pixels (out/difference.png)"
fi
same=
[[ -n $linux_snapshot ]] && same=", the same as the Linux build's"
ok "vlnoska.exe and vlnoska-sim.exe --version, vlnoska-sim.exe's CSV, vlnoska-snapshot.exe's picture" \
  "($red trace pixels$same)"

"$here/wine_window_test.sh" "$folder" "$work/window" || fail "the window from the unpacked folder"
manifest >"$work/after.txt"
diff "$work/before.txt" "$work/after.txt" >"$work/changes.txt" || fail "the programs changed their folder: $(head "$work/changes.txt")"
[[ -z $(ls -A "$work/start") ]] || fail "the programs wrote into the folder they were started from: $(ls -A "$work/start")"
ok "nothing written beside the programs, nor where they were started"
chmod -R u+w "$folder"

# --- The MSI ------------------------------------------------------------------
program_files=$WINEPREFIX/drive_c/Program\ Files/Vlnoska
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
# Sets entries to the DisplayVersion of every Apps & features entry named
# Vlnoska, one a line. The Uninstall key is in every prefix: a failed reg
# query fails the check instead of reading as "no entry".
read_entries() {
  local out
  out=$(wine reg query "$uninstall_key" /s </dev/null 2>"$work/reg.err") ||
    fail "wine reg query $uninstall_key failed: $(cat "$work/reg.err")"
  entries=$(tr -d '\r' <<<"$out" | awk '
    /^HKEY_/ { if (name == "Vlnoska") print version; name = ""; version = "" }
    $1 == "DisplayName" { sub(/^ *DisplayName +REG_SZ +/, ""); name = $0 }
    $1 == "DisplayVersion" { version = $3 }
    END { if (name == "Vlnoska") print version }') || fail "awk failed on the registry's entries"
}
# The Start menu's shortcuts named Vlnoska: the machine's (where Windows puts
# a per-machine install's) or the user's (where Wine 8 puts it).
shortcuts() { find "$WINEPREFIX/drive_c" -path '*Start Menu/Programs/Vlnoska.lnk' 2>/dev/null; }
msiexec() { wine msiexec "$@" </dev/null >>"$work/msiexec.log" 2>&1; }

msiexec /i "$msi_file" /qn || fail "msiexec /i $(basename "$msi_file") /qn exited with status $?"
installed=$(cd "$program_files" 2>/dev/null && find . -type f | sort) || fail "nothing in Program Files\\Vlnoska"
[[ $installed == "$(cd "$folder" && find . -type f | sort)" ]] ||
  fail "Program Files\\Vlnoska does not hold the zip's files: $(diff <(echo "$installed") <(cd "$folder" && find . -type f | sort) | head)"
answer=$(cd "$work/start" && wine 'C:\Program Files\Vlnoska\vlnoska.exe' --version </dev/null | tr -d '\r') ||
  fail "the installed vlnoska.exe --version exited with status $?"
[[ $answer == "vlnoska $version" ]] || fail "the installed vlnoska.exe --version printed '$answer'"
lnk=$(shortcuts)
[[ $(wc -l <<<"$lnk") -eq 1 && -n $lnk ]] || fail "not one Start-menu shortcut Vlnoska.lnk: '$lnk'"
# A shortcut's paths are in the ANSI code page or in UTF-16.
texts() { strings -a "$1"; strings -a -el "$1"; }
lnk_texts=$(texts "$lnk") || fail "strings could not read $lnk"
grep -qxF 'C:\Program Files\Vlnoska\vlnoska.exe' <<<"$lnk_texts" ||
  fail "the shortcut does not start C:\Program Files\Vlnoska\vlnoska.exe"
grep -q 'vlnoska\.ico$' <<<"$lnk_texts" || fail "the shortcut has not the program's icon"
read_entries
[[ $entries == "$version" ]] || fail "Apps & features shows '${entries//$'\n'/ }', not one Vlnoska $version"
ok "msiexec /i /qn: the zip's files in Program Files\\Vlnoska, --version from there, the shortcut, Apps & features $version"

msiexec /x "$msi_file" /qn || fail "msiexec /x $(basename "$msi_file") /qn exited with status $?"
left=$(find "$program_files" 2>/dev/null)
[[ -z $left ]] || fail "the uninstall left: $left"
[[ -z $(shortcuts) ]] || fail "the uninstall left the shortcut $(shortcuts)"
read_entries
[[ -z $entries ]] || fail "the uninstall left the Apps & features entry"
ok "msiexec /x /qn: no program file, shortcut or entry left"

# A newer version replaces the older: the same files, the patch number one up.
IFS=. read -r major minor patch <<<"$version"
next=$major.$minor.$((patch + 1))
"$root/scripts/windows-msi.sh" "$folder" "$next" "$work/vlnoska-$next-x64.msi" >"$work/msi-next.log" 2>&1 ||
  fail "could not build the MSI of $next: $(cat "$work/msi-next.log")"
msiexec /i "$msi_file" /qn || fail "msiexec /i $(basename "$msi_file") /qn exited with status $?"
msiexec /i "$work/vlnoska-$next-x64.msi" /qn || fail "msiexec /i vlnoska-$next-x64.msi /qn exited with status $?"
read_entries
[[ $entries == "$next" ]] || fail "after the upgrade Apps & features shows '${entries//$'\n'/ }', not one Vlnoska $next"
[[ -f $program_files/vlnoska.exe && $(shortcuts | wc -l) -eq 1 ]] || fail "the upgrade left no program or not one shortcut"
msiexec /i "$msi_file" /qn && fail "the older $version installed over $next"
read_entries
[[ $entries == "$next" ]] || fail "the refused downgrade changed Apps & features: '${entries//$'\n'/ }'"
msiexec /x "$work/vlnoska-$next-x64.msi" /qn || fail "msiexec /x vlnoska-$next-x64.msi /qn exited with status $?"
read_entries
[[ -z $(find "$program_files" 2>/dev/null) && -z $(shortcuts) && -z $entries ]] ||
  fail "the uninstall of $next left files, a shortcut or an entry"
ok "$next replaces $version (one entry), $version is then refused, and $next uninstalls cleanly"
