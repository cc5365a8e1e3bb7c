#!/usr/bin/env bash
# The real vlnoska-snapshot program: a failed run leaves exactly the error
# box's text and a line end on stderr (no notes of Qt's), nothing on stdout, no
# picture, and exit status 1. A Windows build ends the line with CR LF.
#   usage: snapshot_stderr_test.sh VLNOSKA-SNAPSHOT
# VLNOSKA_EMULATOR, when set, runs the program (a cross build's, under Wine);
# VLNOSKA_SYSTEM is the target's system.
set -uo pipefail
program=$1
eol=$'\n'
[[ ${VLNOSKA_SYSTEM:-} == Windows ]] && eol=$'\r\n'
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
env -u XDG_RUNTIME_DIR ${VLNOSKA_EMULATOR:-} "$program" --mass abc "$work/out.png" >"$work/out" 2>"$work/err" </dev/null
status=$?
[[ $status -eq 1 ]] || { echo "expected status 1, got $status" >&2; exit 1; }
printf "%s%s" "'abc' is not a valid floating point value." "$eol" >"$work/expected"
cmp -s "$work/err" "$work/expected" || { echo "stderr differs:" >&2; cat -A "$work/err" >&2; exit 1; }
[[ ! -s $work/out ]] || { echo "stdout not empty" >&2; exit 1; }
[[ ! -e $work/out.png ]] || { echo "a picture was written" >&2; exit 1; }
echo ok
