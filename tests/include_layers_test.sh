#!/usr/bin/env bash
# Checks that includes run only downwards: every project include of a source
# file must name a folder its layer may use, and the Qt-free layers include no
# Qt header. Usage: include_layers_test.sh SOURCE_ROOT
set -euo pipefail
cd "$1"

# Layer (a folder prefix) and the folders its files may include from; the
# first matching prefix wins, so deeper folders come first.
rules=(
  "platform/core/|platform/core/"
  "platform/pixels/|platform/pixels/"
  "platform/pointer/|platform/pointer/"
  "platform/chart/store/|platform/chart/store/ platform/chart/simd.h platform/core/"
  "platform/chart/mapping/|platform/chart/mapping/ platform/chart/store/ platform/chart/simd.h platform/core/"
  "platform/chart/raster/|platform/chart/raster/ platform/chart/mapping/ platform/chart/store/ platform/chart/simd.h platform/pixels/ platform/core/"
  "platform/chart/model/|platform/chart/model/ platform/chart/raster/ platform/chart/mapping/ platform/chart/store/ platform/chart/simd.h platform/pixels/ platform/pointer/ platform/core/"
  "platform/chart/control/|platform/chart/ platform/pixels/ platform/pointer/ platform/shell/ platform/core/"
  "platform/chart/|platform/chart/ platform/core/"
  "platform/canvas/canvas.h|platform/canvas/ platform/pixels/ platform/core/"
  "platform/canvas/imagecanvas.|platform/canvas/ platform/pixels/ platform/core/"
  "platform/canvas/pixelsnapshot.|platform/canvas/ platform/pixels/ platform/core/"
  "platform/canvas/pixelmagnification.|platform/canvas/ platform/pixels/ platform/core/"
  "platform/canvas/|platform/canvas/ platform/pixels/ platform/shell/ platform/core/"
  "platform/shell/|platform/shell/ platform/pixels/ platform/core/"
  "sim/|sim/ platform/core/"
  "view/|view/ sim/ platform/"
  "app/|app/ view/ sim/ platform/"
  "web/|web/ view/ sim/ platform/"
  "tools/|tools/ app/ view/ sim/ platform/"
  "bench/|bench/ app/ view/ sim/ platform/"
)
# Files that must not include Qt: the numbers, the pixels, the cores of the
# chart and the canvas, the window's core (all of view/) and the browser
# edition build without it.
qt_free='^(platform/core/|platform/pixels/|platform/pointer/|platform/chart/store/|platform/chart/mapping/|platform/chart/raster/|platform/chart/model/|platform/chart/simd|platform/canvas/(canvas|imagecanvas|pixelmagnification|pixelsnapshot)\.|sim/|view/|web/)'
# The chart gets its decimal separator from the window, never from the conversion.
forbidden='^platform/chart/.*platform/core/strtofloat\.h$'

failures=0
checked=0
while IFS= read -r file; do
  allowed=""
  for rule in "${rules[@]}"; do
    if [[ $file == ${rule%%|*}* ]]; then
      allowed=${rule#*|}
      break
    fi
  done
  [[ -n $allowed ]] || continue
  checked=$((checked + 1))
  while IFS= read -r include; do
    ok=0
    for prefix in $allowed; do
      [[ $include == "$prefix"* ]] && ok=1
    done
    if [[ $ok == 0 ]] || [[ "$file $include" =~ $forbidden ]]; then
      echo "$file includes \"$include\", which its layer may not use"
      failures=$((failures + 1))
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
  if [[ $file =~ $qt_free ]] && grep -qE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' "$file"; then
    echo "$file includes a Qt header, but its layer builds without Qt"
    failures=$((failures + 1))
  fi
done < <(git ls-files '*.h' '*.cpp' 2>/dev/null || find . -name '*.h' -o -name '*.cpp' | sed 's#^\./##')

# A list that came out empty (no git, a wrong folder) checked nothing.
if [[ $checked -eq 0 ]]; then
  echo "no C++ source found to check in $PWD"
  exit 1
fi
if [[ $failures -gt 0 ]]; then
  echo "$failures include(s) run the wrong way"
  exit 1
fi
echo "every include of the $checked sources runs downwards"
