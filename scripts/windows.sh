#!/usr/bin/env bash
# Vlnoska for Windows, cross-built on Debian with MinGW-w64 and the Qt kit of
# scripts/qt-windows.sh. Installs what it needs (scripts/deps.sh windows),
# builds the kit when the machine has none (about 5 to 25 minutes), builds the
# programs (Release, no tests) in build-windows-dist/ and gathers the folder
# that runs on Windows as it is: build-windows-dist/vlnoska-windows-<version>/.
#   scripts/windows.sh           that folder (try it: wine build-windows-dist/vlnoska-windows-*/vlnoska.exe)
#   scripts/windows.sh --dist    and, from it, dist/vlnoska-windows-<version>.zip (the portable folder)
#                                and dist/vlnoska-<version>-x64.msi (the installer, windows/vlnoska.wxs)
# The folder holds vlnoska.exe, vlnoska-sim.exe, vlnoska-snapshot.exe and only
# what they load: the DLLs their import tables name (followed through every
# DLL and plugin, from the kit and the MinGW runtime), the windows and
# offscreen platform plugins, the Windows style and the fonts the build puts
# in bin/fonts/. tests/windows/dist_check.sh checks both files under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
dist=false
while [[ $# -gt 0 ]]; do
  case $1 in
  --dist) dist=true; shift ;;
  *) echo "usage: scripts/windows.sh [--dist]" >&2; exit 2 ;;
  esac
done

scripts/deps.sh windows
kit=$(scripts/qt-windows.sh | tail -n 1)
version=$(sed -n 's/^project(Vlnoska VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
build=build-windows-dist
jobs=${VLNOSKA_JOBS:-$(nproc)}

# Configured again only when the kit or the options change.
options=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$kit/lib/cmake/Qt6/qt.toolchain.cmake"
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/cmake/x86_64-w64-mingw32.cmake" -DVLNOSKA_GUI=ON
  -DCMAKE_BUILD_TYPE=Release -DVLNOSKA_BUILD_TESTS=OFF -DVLNOSKA_BUILD_BENCH=OFF)
mkdir -p "$build"
if [[ ! -f $build/build.ninja || ! -f $build/dist-options.txt || "$(cat "$build/dist-options.txt")" != "${options[*]}" ]]; then
  rm -f "$build/dist-options.txt"
  cmake -S . -B "$build" "${options[@]}" >"$build/configure.log" 2>&1 ||
    { cat "$build/configure.log" >&2; echo "windows.sh: configuring $build failed (log above, in $build/configure.log)" >&2; exit 1; }
  echo "${options[*]}" >"$build/dist-options.txt"
fi
programs=(vlnoska vlnoska-sim vlnoska-snapshot)
cmake --build "$build" -j "$jobs" --target "${programs[@]}"

# Where a DLL that an import table names comes from: the kit's Qt, then the
# MinGW runtime (libstdc++ and libgcc of the posix g++ 12, winpthreads). A name
# found in none of them must be one of Windows' own (KERNEL32, USER32, ...).
search=("$kit/bin" /usr/lib/gcc/x86_64-w64-mingw32/12-posix /usr/x86_64-w64-mingw32/lib)
find_dll() {
  local dir file
  for dir in "${search[@]}"; do
    # PE names are case-insensitive; the files here are named as they are imported.
    file=$(find "$dir" -maxdepth 1 -iname "$1" -print -quit)
    [[ -n $file ]] && { echo "$file"; return 0; }
  done
  return 1
}

folder=$build/vlnoska-windows-$version
rm -rf "$folder"
mkdir -p "$folder/platforms" "$folder/styles"
for program in "${programs[@]}"; do cp "$build/bin/$program.exe" "$folder/"; done
cp "$kit/plugins/platforms/qwindows.dll" "$kit/plugins/platforms/qoffscreen.dll" "$folder/platforms/"
cp "$kit/plugins/styles/qwindowsvistastyle.dll" "$folder/styles/"
if compgen -G "$build/bin/fonts/*.ttf" >/dev/null; then
  mkdir -p "$folder/fonts"
  cp "$build/bin/fonts/"*.ttf "$folder/fonts/"
fi

# Every DLL that the programs and plugins import, and that those import in
# turn, copied beside the programs.
queue=("$folder"/*.exe "$folder"/platforms/*.dll "$folder"/styles/*.dll)
declare -A seen=()
while [[ ${#queue[@]} -gt 0 ]]; do
  file=${queue[0]}
  queue=("${queue[@]:1}")
  while read -r name; do
    key=${name,,}
    [[ -n ${seen[$key]:-} ]] && continue
    seen[$key]=1
    if dll=$(find_dll "$name"); then
      cp "$dll" "$folder/"
      queue+=("$folder/$(basename "$dll")")
    elif [[ $key == qt6* || $key == lib* ]]; then
      echo "windows.sh: $(basename "$file") needs $name, which neither the kit nor MinGW has" >&2
      exit 1
    fi
  done < <(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p')
done
# No symbols: a third of the size (the kit and the programs are Release builds).
find "$folder" \( -name '*.exe' -o -name '*.dll' \) -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
echo "$folder"
$dist || exit 0

mkdir -p dist
zip_file=$root/dist/vlnoska-windows-$version.zip
rm -f "$zip_file"
# One folder in the zip; -X leaves out the Unix owners and times of day that
# Windows has no use for.
(cd "$build" && zip -q -r -X "$zip_file" "vlnoska-windows-$version")
echo "$zip_file"

msi_file=$root/dist/vlnoska-$version-x64.msi
scripts/windows-msi.sh "$folder" "$version" "$msi_file"
echo "$msi_file"
