#!/usr/bin/env bash
# The browser edition. Installs what it needs (scripts/deps.sh web), builds the
# page into build-web/web and serves it on http://127.0.0.1:PORT/ (Ctrl+C stops it).
#   scripts/web.sh [--port PORT]  build and serve (PORT: 8000, or VLNOSKA_WEB_PORT)
#   scripts/web.sh --dist         build and write dist/vlnoska-web-<version>.zip: the
#                                 page's folder for any web server, whose index.html
#                                 also works opened straight from disk
# A first build of build-web/ leaves the tests out (the test command's web
# stage builds them); a build-web/ configured before keeps its options.
# VLNOSKA_PAGE_ADDRESS=https://... names where the school serves the page:
# the page opened from disk then links there (cmake -DVLNOSKA_PAGE_ADDRESS).
set -euo pipefail
cd "$(dirname "$0")/.."
port=${VLNOSKA_WEB_PORT:-8000}
dist=false
while [[ $# -gt 0 ]]; do
  case $1 in
  --dist) dist=true; shift ;;
  --port) port=$2; shift 2 ;;
  *) echo "usage: scripts/web.sh [--dist] [--port PORT]" >&2; exit 2 ;;
  esac
done

scripts/deps.sh web
# emscripten's optimizer needs Debian's acorn, which a Node.js from elsewhere does not search.
export NODE_PATH=/usr/share/nodejs
options=()
if [[ ! -f build-web/CMakeCache.txt ]]; then
  options=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DVLNOSKA_GUI=OFF -DVLNOSKA_BUILD_TESTS=OFF -DVLNOSKA_BUILD_BENCH=OFF)
  command -v ccache >/dev/null && options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
[[ -n ${VLNOSKA_PAGE_ADDRESS:-} ]] && options+=(-DVLNOSKA_PAGE_ADDRESS="$VLNOSKA_PAGE_ADDRESS")
# The QR code library, compiled from Debian's source of it.
qrencode=$(scripts/qrencode-source.sh | tail -n 1)
options+=(-DVLNOSKA_QRENCODE_SOURCE="$qrencode")
mkdir -p build-web
# emscripten's toolchain file, where this emscripten keeps it.
toolchain=$(em-config EMSCRIPTEN_ROOT)/cmake/Modules/Platform/Emscripten.cmake
cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE="$toolchain" "${options[@]}" >build-web/configure.log 2>&1 ||
  { cat build-web/configure.log >&2; echo "web.sh: configuring build-web/ failed (log above, in build-web/configure.log)" >&2; exit 1; }
cmake --build build-web --target vlnoska-page

if $dist; then
  version=$(sed -n 's/^project(Vlnoska VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
  mkdir -p dist
  zip_file=$PWD/dist/vlnoska-web-$version.zip
  rm -f "$zip_file"
  # The page's files as the build lists them (build-web/web-files.txt).
  mapfile -t files <build-web/web-files.txt
  (cd build-web/web && zip -q -X "$zip_file" "${files[@]}")
  echo "$zip_file"
  exit 0
fi

echo "Vlnoska in the browser: http://127.0.0.1:$port/"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/web
