#!/usr/bin/env bash
# Fetches the source of libqrencode, the QR code library, from Debian's own
# source package qrencode, of exactly the version of the installed
# libqrencode-dev (the desktop's library, so that every build makes the same
# QR codes), and unpacks it into a cache folder outside the checkout, reused
# while that version stays the same. Prints the folder on its last line: the
# cross builds (WebAssembly, Windows, aarch64) compile the library from it
# (cmake/qrencode.cmake, -DVLNOSKA_QRENCODE_SOURCE=FOLDER).
#
#   scripts/qrencode-source.sh                          # fetches it if it is missing
#   VLNOSKA_QRENCODE_SOURCE_CACHE=DIR scripts/qrencode-source.sh   # another cache folder
#
# apt learns of Debian's source packages from a configuration of its own, so
# the machine's sources stay as they are; apt checks the source index's
# signature, and the tarball is checked against the index's SHA-256. Only the
# upstream tarball is fetched: Debian's changes to it (debian/patches) are to
# the qrencode command-line tool, which is not built here.
set -euo pipefail

version=$(dpkg-query -W -f='${Version}' libqrencode-dev 2>/dev/null || true)
if [[ -z "$version" ]]; then
  echo "qrencode-source.sh: libqrencode-dev is not installed (scripts/deps.sh installs it)" >&2
  exit 1
fi
upstream=${version#*:}
upstream=${upstream%-*} # 4.1.1-1 -> 4.1.1
cache=${VLNOSKA_QRENCODE_SOURCE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vlnoska/qrencode-$version}
folder=$cache/qrencode-$upstream
ready() { [[ -f "$cache/vlnoska-source.stamp" && "$(cat "$cache/vlnoska-source.stamp")" == "$version" && -f "$folder/qrencode.h" ]]; }
if ready; then
  echo "$folder"
  exit 0
fi

# One fetch at a time: a second run waits for the first and uses its folder.
mkdir -p "$(dirname "$cache")"
exec 9>"$cache.lock"
flock 9
if ready; then
  echo "$folder"
  exit 0
fi

work=$cache.fetch
rm -rf "$work"
mkdir -p "$work/lists/partial" "$work/archives/partial"
uri=$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n 1)
[[ -n "$uri" ]] || uri=$(awk '$1 == "deb" && $0 ~ /bookworm/ { for (i = 2; i <= NF; i++) if ($i ~ /^https?:/) { print $i; exit } }' \
  /etc/apt/sources.list 2>/dev/null)
[[ -n "$uri" ]] || uri=http://deb.debian.org/debian
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $uri bookworm main" >"$work/sources.list"
apt_options=(-o "Dir::Etc::sourcelist=$work/sources.list" -o Dir::Etc::sourceparts=- -o "Dir::State::Lists=$work/lists"
  -o "Dir::Cache::archives=$work/archives" -o APT::Sandbox::User=root)
apt-get "${apt_options[@]}" update -q >"$work/apt.log" 2>&1 || {
  cat "$work/apt.log" >&2
  exit 1
}
# The package's files with their checksums, from the signed index.
(cd "$work" && apt-get "${apt_options[@]}" source --print-uris -q "qrencode=$version") >"$work/uris.txt" 2>>"$work/apt.log" || {
  cat "$work/apt.log" >&2
  echo "qrencode-source.sh: Debian's mirror offers no source qrencode=$version (the installed libqrencode-dev)." >&2
  exit 1
}
read -r tarball_uri tarball sha256 < <(sed -n "s/^'\([^']*\)' \(qrencode_[^ ]*\.orig\.tar\.[a-z0-9]*\) [0-9]* SHA256:\([0-9a-f]*\)$/\1 \2 \3/p" \
  "$work/uris.txt")
[[ -n "${sha256:-}" ]] || {
  cat "$work/uris.txt" >&2
  echo "qrencode-source.sh: the source index names no upstream tarball with a SHA-256 for qrencode=$version" >&2
  exit 1
}
curl -fsSL --retry 3 -o "$work/$tarball" "$tarball_uri" || {
  echo "qrencode-source.sh: could not download $tarball_uri" >&2
  exit 1
}
echo "$sha256  $work/$tarball" | sha256sum -c --quiet - || {
  echo "qrencode-source.sh: $tarball does not have the SHA-256 of Debian's source index" >&2
  exit 1
}
rm -rf "$cache"
mkdir -p "$cache"
tar -xf "$work/$tarball" -C "$cache"
[[ -f "$folder/qrencode.h" ]] || {
  echo "qrencode-source.sh: $tarball has no qrencode-$upstream/qrencode.h" >&2
  exit 1
}
cp "$work/$tarball" "$cache/"
echo "$version" >"$cache/vlnoska-source.stamp"
rm -rf "$work"
echo "$folder"
