#!/usr/bin/env bash
# Builds the Debian package and leaves it in dist/ as vlnoska_<version>_<arch>.deb.
# VLNOSKA_PAGE_ADDRESS=https://... gives the desktop its link entries to the
# browser edition served there (debian/rules passes it to the build).
# Installs what is missing (scripts/deps.sh package), checks that the package's version
# (debian/changelog) is the project's (CMakeLists.txt), builds the binary
# packages with dpkg-buildpackage and checks them with lintian (an error fails).
# dpkg-buildpackage writes its results into the folder above this one: the
# .deb moves to dist/, the other files it made there (.buildinfo, .changes,
# the -dbgsym package) are removed, and nothing else there is touched. A file
# of the same name that is already there stops the build instead of being
# overwritten. The build's own files inside debian/ and obj-*/ are cleaned up.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
parent=$(dirname "$root")

scripts/deps.sh package
dpkg-checkbuilddeps

project_version=$(sed -n 's/^project(Vlnoska VERSION \([0-9][0-9.]*\) .*/\1/p' CMakeLists.txt)
package_version=$(dpkg-parsechangelog -S Version)
file_version=${package_version#*:} # file names carry no epoch
upstream_version=${file_version%-*} # nor does the project's version a Debian revision
if [[ -z $project_version || $upstream_version != "$project_version" ]]; then
  echo "package.sh: debian/changelog is at version $package_version but CMakeLists.txt at '$project_version'" >&2
  exit 1
fi
source_name=$(dpkg-parsechangelog -S Source)
arch=$(dpkg-architecture -qDEB_HOST_ARCH)

# Everything dpkg-buildpackage -b may write next to the source folder.
made=("${source_name}_${file_version}_${arch}.changes" "${source_name}_${file_version}_${arch}.buildinfo")
for p in $(dh_listpackages); do
  for name in "$p" "$p-dbgsym"; do
    for a in "$arch" all; do
      made+=("${name}_${file_version}_$a.deb" "${name}_${file_version}_$a.ddeb")
    done
  done
done
for f in "${made[@]}"; do
  if [[ -e $parent/$f ]]; then
    echo "package.sh: $parent/$f exists already; move it away first (the package build would overwrite it)" >&2
    exit 1
  fi
done

cleanup() {
  for f in "${made[@]}"; do rm -f "$parent/$f"; done
  debian/rules clean >/dev/null 2>&1 || true
}
trap cleanup EXIT

dpkg-buildpackage -us -uc -b

changes=$parent/${source_name}_${file_version}_${arch}.changes
# Only the files named above may be moved or removed; anything else the build
# listed is a change of the tools that this script must learn about.
listed=$(sed -n '/^Files:/,/^[^ ]/s/^ [0-9a-f]\{32\} [0-9]* [^ ]* [^ ]* //p' "$changes")
for f in $listed; do
  if [[ ! " ${made[*]} " == *" $f "* ]]; then
    echo "package.sh: the build made $parent/$f, which this script does not know; left it there" >&2
    exit 1
  fi
done

echo "== lintian"
lintian --fail-on error "$changes"

mkdir -p dist
for f in $listed; do
  if [[ $f == *.deb && $f != *-dbgsym_* ]]; then
    mv -f "$parent/$f" dist/
    echo "dist/$f"
  fi
done
