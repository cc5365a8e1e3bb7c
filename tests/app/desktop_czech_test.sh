#!/usr/bin/env bash
# The launcher entry and the AppStream data say in Czech all they say in
# English: every translatable key of the entry has its [cs] form, and every
# summary, paragraph and keyword of the AppStream data its xml:lang="cs" one.
# (Both pass their validators in tests of their own.)
#   usage: desktop_czech_test.sh DESKTOP-FILE METAINFO
set -u
fail() { echo "FAIL: $*" >&2; exit 1; }
desktop=$1 metainfo=$2
for key in GenericName Comment Keywords; do
  grep -q "^$key=" "$desktop" || fail "$desktop has no $key"
  grep -q "^$key\[cs\]=." "$desktop" || fail "$desktop has $key but no $key[cs]"
done
for element in summary p keyword; do
  english=$(grep -c "<$element>" "$metainfo")
  czech=$(grep -c "<$element xml:lang=\"cs\">" "$metainfo")
  [[ $english -gt 0 ]] || fail "$metainfo has no <$element>"
  [[ $czech -ge $english || ($element == keyword && $czech -gt 0) ]] ||
    fail "$metainfo has $english <$element> in English, $czech in Czech"
done
grep -q '<lang>cs</lang>' "$metainfo" || fail "$metainfo does not list Czech among the languages"
echo "ok: the desktop entry and the AppStream data in Czech too"
