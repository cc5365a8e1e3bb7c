#!/usr/bin/env bash
# The browser edition. Installs what is missing, builds the page into
# build-web/web and serves it on http://127.0.0.1:8000/ (Ctrl+C stops it).
#   scripts/web.sh          build and serve
#   scripts/web.sh --dist   build and write dist/vlnoska-web-<version>.zip: the
#                           page's folder for any web server, whose index.html
#                           also works opened straight from disk
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh web
# emscripten's optimizer needs Debian's acorn, which a Node.js from elsewhere does not search.
export NODE_PATH=/usr/share/nodejs
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-web -G Ninja -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
  -DCMAKE_BUILD_TYPE=Release -DVLNOSKA_GUI=OFF -DVLNOSKA_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build build-web --target vlnoska-web

if [[ "${1:-}" == --dist ]]; then
  version=$(sed -n 's/^project(Vlnoska VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
  mkdir -p dist
  zip_file=$PWD/dist/vlnoska-web-$version.zip
  rm -f "$zip_file"
  (cd build-web/web && zip -q -X "$zip_file" index.html style.css vlnoska-wasm.js manifest.webmanifest sw.js icon-*.png icon.svg)
  echo "$zip_file"
  exit 0
fi

echo "Vlnoska in the browser: http://127.0.0.1:8000/"
exec /usr/bin/python3 -m http.server 8000 --bind 127.0.0.1 --directory build-web/web
