#!/usr/bin/env bash
# Vlnoska for Windows, cross-built on Debian with MinGW-w64 and the Qt kit of
# scripts/qt-windows.sh. Installs what it needs (scripts/deps.sh windows),
# builds the kit when the machine has none (about 5 to 25 minutes), builds the
# programs (no tests) in build-windows-dist/ and gathers the folder
# that runs on Windows as it is: build-windows-dist/vlnoska-windows-<version>/.
#   scripts/windows.sh           that folder (try it: wine build-windows-dist/vlnoska-windows-*/vlnoska.exe)
#   scripts/windows.sh --dist    and, from it, dist/vlnoska-windows-<version>.zip (the portable folder)
#                                and dist/vlnoska-<version>-x64.msi (the installer, windows/vlnoska.wxs)
#   scripts/windows.sh --from DIR  the folder (and with --dist the zip and MSI) from the programs of a
#                                build with Qt for Windows already made in DIR (the test command's
#                                build-windows-qt, whose programs its suite tested), instead of
#                                building them again
# The programs are built as the test command's build is (RelWithDebInfo: -O2),
# their symbols stripped from the folder.
# The folder holds vlnoska.exe, vlnoska-sim.exe, vlnoska-snapshot.exe and only
# what they load, as the build installs them: the Qt DLLs, the MinGW runtime
# DLLs, the platform plugins (windows, offscreen, minimal), the Windows style
# and the fonts with their licences. tests/windows/dist_check.sh checks the
# zip and the MSI under Wine. VLNOSKA_PAGE_ADDRESS=https://... names where the
# school serves the browser edition: the window's chart menu then has the
# entries that link a setup there (cmake -DVLNOSKA_PAGE_ADDRESS).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
dist=false
from=
while [[ $# -gt 0 ]]; do
  case $1 in
  --dist) dist=true; shift ;;
  --from) [[ $# -ge 2 ]] || { echo "usage: scripts/windows.sh [--dist] [--from DIR]" >&2; exit 2; }; from=$2; shift 2 ;;
  *) echo "usage: scripts/windows.sh [--dist] [--from DIR]" >&2; exit 2 ;;
  esac
done

scripts/deps.sh windows
version=$(sed -n 's/^project(Vlnoska VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
build=build-windows-dist
jobs=${VLNOSKA_JOBS:-$(nproc)}
mkdir -p "$build"
programs=(vlnoska vlnoska-sim vlnoska-snapshot)

if [[ -n $from ]]; then
  # A build made already: it must be an optimised build of the whole
  # program for Windows, its programs up to date.
  source_build=$(cd "$from" && pwd) || exit 2
  grep -qxE 'CMAKE_BUILD_TYPE:[A-Z]*=(Release|RelWithDebInfo)' "$source_build/CMakeCache.txt" &&
    grep -q '^QT_CHAINLOAD_TOOLCHAIN_FILE:[A-Z]*=.*mingw32' "$source_build/CMakeCache.txt" &&
    grep -qx 'VLNOSKA_GUI:[A-Z]*=ON' "$source_build/CMakeCache.txt" ||
    { echo "windows.sh: $from is not an optimised build of the whole program for Windows" >&2; exit 1; }
  cmake --build "$source_build" -j "$jobs" --target "${programs[@]}"
else
  kit=$(scripts/qt-windows.sh | tail -n 1)
  qrencode=$(scripts/qrencode-source.sh | tail -n 1)
  source_build=$root/$build
  # Configured again only when the kit or the options change.
  options=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$kit/lib/cmake/Qt6/qt.toolchain.cmake"
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/cmake/x86_64-w64-mingw32.cmake" -DVLNOSKA_GUI=ON
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVLNOSKA_BUILD_TESTS=OFF -DVLNOSKA_BUILD_BENCH=OFF
    -DVLNOSKA_QRENCODE_SOURCE="$qrencode" -DVLNOSKA_PAGE_ADDRESS="${VLNOSKA_PAGE_ADDRESS:-}")
  if [[ ! -f $build/build.ninja || ! -f $build/dist-options.txt || "$(cat "$build/dist-options.txt")" != "${options[*]}" ]]; then
    rm -f "$build/dist-options.txt"
    cmake -S . -B "$build" "${options[@]}" >"$build/configure.log" 2>&1 ||
      { cat "$build/configure.log" >&2; echo "windows.sh: configuring $build failed (log above, in $build/configure.log)" >&2; exit 1; }
    echo "${options[*]}" >"$build/dist-options.txt"
  fi
  cmake --build "$build" -j "$jobs" --target "${programs[@]}"
fi

# The build's install rules (cmake/windows-runtime.cmake) put beside the
# programs exactly what they load: the Qt DLLs, the platform and style
# plugins, the MinGW runtime DLLs and the fonts with their licences.
folder=$build/vlnoska-windows-$version
install=$build/dist-install
rm -rf "$folder" "$install"
cmake --install "$source_build" --prefix "$install" >"$build/install.log"
others=$(find "$install" -mindepth 1 -maxdepth 1 ! -name bin)
[[ -z $others ]] || { echo "windows.sh: the install put more than bin/ into $install: $others" >&2; exit 1; }
mv "$install/bin" "$folder"
rm -rf "$install"
# No symbols: a third of the size (the kit is a Release build, the programs RelWithDebInfo).
find "$folder" \( -name '*.exe' -o -name '*.dll' \) -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
echo "$folder"
$dist || exit 0

mkdir -p dist
zip_file=$root/dist/vlnoska-windows-$version.zip
rm -f "$zip_file"
# One folder in the zip; -X leaves out the Unix owners and the extra time
# stamps that Windows has no use for.
(cd "$build" && zip -q -r -X "$zip_file" "vlnoska-windows-$version")
echo "$zip_file"

msi_file=$root/dist/vlnoska-$version-x64.msi
scripts/windows-msi.sh "$folder" "$version" "$msi_file"
echo "$msi_file"
