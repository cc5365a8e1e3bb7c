#!/usr/bin/env bash
# Builds the Windows installer from a folder that scripts/windows.sh gathered:
#   scripts/windows-msi.sh FOLDER VERSION OUT.msi
# windows/vlnoska.wxs is the installer's source; wixl-heat lists the folder's
# other files (the DLLs, plugins and fonts) as its component group
# ProgramFolder, so the MSI holds exactly what the portable zip holds.
set -euo pipefail
[[ $# -eq 3 ]] || { echo "usage: scripts/windows-msi.sh FOLDER VERSION OUT.msi" >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
folder=$(cd "$1" && pwd)
version=$2
out=$3
[[ -f $folder/vlnoska.exe ]] || { echo "windows-msi.sh: $folder has no vlnoska.exe" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# wixl takes the files' paths relative to the folder it runs in.
ln -s "$folder" "$work/files"
cp "$root/app/icons/vlnoska.ico" "$work/vlnoska.ico"
(cd "$work" && find files/ -type f ! -path files/vlnoska.exe | sort) |
  wixl-heat -p files/ --directory-ref INSTALLDIR --var var.SourceDir --component-group ProgramFolder \
    >"$work/folder.wxs"
# The components of a 64-bit package are 64-bit ones (their registry and
# folders those of 64-bit programs).
sed -i 's|Guid="\*">|Guid="*" Win64="yes">|' "$work/folder.wxs"
cp "$root/windows/vlnoska.wxs" "$work/"
rm -f "$out"
(cd "$work" && wixl -a x64 -D Version="$version" -D SourceDir=files -D IconFile=vlnoska.ico \
  -o product.msi vlnoska.wxs folder.wxs)
mv "$work/product.msi" "$out"
