#!/usr/bin/env bash
# Builds Qt for 64-bit Windows (MinGW-w64) from Debian's own qt6-base source, of
# exactly the version of the installed qt6-base-dev (the host Qt that runs moc
# and the other build tools), and installs it into a cache folder outside the
# checkout, reused while that version and the options below stay the same.
# Prints the kit's folder on its last line. Two runs at once are safe: the
# second waits on a lock beside the kit (KIT.lock) and then uses the kit that
# the first one built.
#
#   scripts/qt-windows.sh            # builds the kit if it is missing
#   VLNOSKA_QT_WINDOWS=DIR scripts/qt-windows.sh   # the kit's folder (default below)
#
# Only what Vlnoska links is built: Core, Gui, Widgets, PrintSupport, Test (and
# OpenGL, which the windows platform plugin of 6.4 cannot do without; it is
# loaded at run time, nothing to install), the windows, offscreen and minimal
# platform plugins, and the bundled zlib, pcre2, libpng, freetype and harfbuzz.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

version=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)
if [[ -z "$version" ]]; then
  echo "qt-windows.sh: qt6-base-dev is not installed (scripts/deps.sh installs it)" >&2
  exit 1
fi
upstream=${version%%+*} # 6.4.2+dfsg-10 -> 6.4.2

# The options, in one place: a change of them makes a new kit.
options=(
  -DCMAKE_BUILD_TYPE=Release -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
  -DFEATURE_icu=OFF -DFEATURE_vulkan=OFF
  # Debian's tarball has no src/3rdparty/wintab.
  -DFEATURE_tabletevent=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF
  -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF
)
stamp="$version ${options[*]} $(sha256sum cmake/x86_64-w64-mingw32.cmake | cut -c1-16)"
kit=${VLNOSKA_QT_WINDOWS:-${XDG_CACHE_HOME:-$HOME/.cache}/vlnoska/qt-$upstream-mingw64}
kit_ready() { [[ -f "$kit/vlnoska-kit.stamp" && "$(cat "$kit/vlnoska-kit.stamp")" == "$stamp" ]]; }
if kit_ready; then
  echo "$kit"
  exit 0
fi

# One build at a time: a second run (another build of the test command, a
# second checkout) waits on the lock beside the kit, then finds the kit that
# the first one built, instead of deleting its build folder under it.
mkdir -p "$(dirname "$kit")"
exec 9>"$kit.lock"
if ! flock -n 9; then
  echo "qt-windows.sh: another run is building the kit in $kit; waiting for it" >&2
  flock 9
fi
if kit_ready; then
  echo "$kit"
  exit 0
fi

work=${kit}.build
rm -rf "$work"
mkdir -p "$work/lists/partial" "$work/archives/partial"

# apt learns about Debian's source packages from a configuration of its own:
# the machine's sources stay as they are.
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
offered=$(apt-cache "${apt_options[@]}" showsrc qt6-base 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -n 1)
if [[ "$offered" != "$version" ]]; then
  echo "qt-windows.sh: Debian's mirror offers the qt6-base source $offered, but the installed qt6-base-dev is $version." >&2
  echo "The kit must match the host Qt: update qt6-base-dev (apt-get install --only-upgrade qt6-base-dev) and run again." >&2
  exit 1
fi
(cd "$work" && apt-get "${apt_options[@]}" source --download-only -q "qt6-base=$version" >>apt.log 2>&1) || {
  cat "$work/apt.log" >&2
  exit 1
}
tar -xf "$work"/qt6-base_*.orig.tar.* -C "$work"
source_dir=$(find "$work" -maxdepth 1 -type d -name 'qtbase-everywhere-src-*' | head -n 1)

begin=$SECONDS
cmake -S "$source_dir" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/x86_64-w64-mingw32.cmake" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DCMAKE_INSTALL_PREFIX="$kit" \
  "${options[@]}" >"$work/configure.log" 2>&1 || {
  tail -n 60 "$work/configure.log" >&2
  exit 1
}
cmake --build "$work/build" -j "$(nproc)" >"$work/build.log" 2>&1 || {
  grep -m 20 -B 2 -A 10 'error' "$work/build.log" >&2 || tail -n 60 "$work/build.log" >&2
  exit 1
}
rm -rf "$kit"
cmake --install "$work/build" >"$work/install.log" 2>&1
echo "$stamp" >"$kit/vlnoska-kit.stamp"
echo "qt-windows.sh: built Qt $upstream for Windows in $((SECONDS - begin)) s" >&2
rm -rf "$work"
echo "$kit"
