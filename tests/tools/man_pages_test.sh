#!/usr/bin/env bash
# The hand-written manual pages render without a warning and name every
# option that their program's --help lists in the page's language: the
# English page of vlnoska, and the Czech pages of all three programs (those of
# the tools in English come from their --help through help2man).
#   usage: man_pages_test.sh MAN_DIR VLNOSKA VLNOSKA-SIM VLNOSKA-SNAPSHOT
set -u
fail() { echo "FAIL: $*" >&2; exit 1; }
[[ $# -eq 4 ]] || { echo "usage: man_pages_test.sh MAN_DIR VLNOSKA VLNOSKA-SIM VLNOSKA-SNAPSHOT" >&2; exit 2; }
dir=$1
declare -A programs=([vlnoska]=$2 [vlnoska-sim]=$3 [vlnoska-snapshot]=$4)
pages=("en|vlnoska|$dir/vlnoska.1.in")
for program in vlnoska vlnoska-sim vlnoska-snapshot; do
  pages+=("cs|$program|$dir/cs/$program.1.in")
done
for entry in "${pages[@]}"; do
  IFS='|' read -r language program page <<<"$entry"
  [[ -f $page ]] || fail "no page $page"
  warnings=$(groff -k -man -Tutf8 -ww -z "$page" 2>&1)
  [[ -z $warnings ]] || fail "$page: $warnings"
  help=$(env -i PATH="$PATH" LANGUAGE="$language" QT_QPA_PLATFORM=offscreen "${programs[$program]}" --help 2>/dev/null) ||
    fail "$program --help failed"
  # The page's text without its font changes, with its minus signs as hyphens.
  text=$(sed -e 's/\\f[BIRP]//g' -e 's/\\-/-/g' "$page")
  count=0
  while read -r option; do
    grep -qF -- "$option" <<<"$text" || fail "$page does not name $option, which $program --help lists"
    count=$((count + 1))
  done < <(grep -oE '^  +(-[a-z], )?--[a-z-]*' <<<"$help" | sed -E 's/^ +(-[a-z], )?//')
  [[ $count -ge 2 ]] || fail "$program --help ($language) lists only $count options"
  echo "ok: $page names the $count options of $program --help"
done
