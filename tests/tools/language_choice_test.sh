#!/usr/bin/env bash
# Every program speaks the language the environment asks for, the same one:
# the first of LANGUAGE's list that it speaks, else that of LC_ALL,
# LC_MESSAGES or LANG (the first set), English when it speaks none of them
# (vlnoska and vlnoska-snapshot read it through Qt, vlnoska-sim on its own).
# Each program's --help tells which language it chose by its first word.
#   usage: language_choice_test.sh VLNOSKA-SIM [VLNOSKA VLNOSKA-SNAPSHOT]
# VLNOSKA_EMULATOR, when set, runs the programs (a cross build's, under qemu
# or node).
set -u
fail() { echo "FAIL: $*" >&2; exit 1; }
programs=("$@")
cases=(
  "cs|LANG=cs_CZ.UTF-8"
  "cs|LANG=cs"
  "cs|LC_ALL=cs_CZ.UTF-8 LANG=C"
  "cs|LC_MESSAGES=cs_CZ LANG=en_US.UTF-8"
  "en|LC_ALL=C LANG=cs_CZ.UTF-8"
  "cs|LANGUAGE=cs LANG=C"
  "cs|LANGUAGE=de:cs LANG=de_DE.UTF-8"
  "en|LANGUAGE=en_GB:cs LANG=cs_CZ.UTF-8"
  "en|LANG=de_DE.UTF-8"
  "en|"
)
for case in "${cases[@]}"; do
  expected=${case%%|*}
  read -ra environment <<<"${case#*|}"
  for program in "${programs[@]}"; do
    first=$(env -i PATH="$PATH" HOME="${HOME:-/tmp}" QT_QPA_PLATFORM=offscreen "${environment[@]}" \
      ${VLNOSKA_EMULATOR:-} "$program" --help </dev/null 2>/dev/null | head -n1) ||
      fail "$(basename "$program") --help failed with ${environment[*]}"
    case $first in
    "Usage: "*) spoken=en ;;
    "Použití: "*) spoken=cs ;;
    *) fail "$(basename "$program") --help begins '$first'" ;;
    esac
    [[ $spoken == "$expected" ]] ||
      fail "$(basename "$program") speaks $spoken with '${environment[*]}', not $expected"
  done
  echo "ok: ${environment[*]:-(nothing set)} -> $expected"
done
