#!/usr/bin/env bash
# vlnoska with a setup it cannot use says so on standard error, in the
# message the page shows, and opens its window anyway (which this test then
# ends): --mass in the wrong decimal separator of a Czech and an English
# locale (each in its language), a bad link, an unknown option.
#   usage: setup_stderr_test.sh VLNOSKA
# VLNOSKA_EMULATOR, when set, runs the program (a cross build's, under Wine,
# which ends its lines with CR LF and takes its Qt platform from
# WINEQT_QPA_PLATFORM; Windows reads the separator from its own settings, so
# only the link and the option are checked there).
set -euo pipefail
program=$1
work=$(mktemp -d)
pid=
cleanup() { [[ -n $pid ]] && kill "$pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
intro='vlnoska: This setup could not be used, so Vlnoska opens with its own values.'

# expect LANG WANTED ARGS...: starts the window with ARGS and waits (30 s at
# most) for its standard error to hold the lines WANTED, then ends it.
expect() {
  local lang=$1 wanted=$2 err
  shift 2
  err=$work/err
  : >"$err"
  LANG=$lang LC_ALL= LC_NUMERIC= QT_QPA_PLATFORM=offscreen WINEQT_QPA_PLATFORM=offscreen \
    ${VLNOSKA_EMULATOR:-} "$program" "$@" </dev/null >/dev/null 2>"$err" &
  pid=$!
  for _ in $(seq 300); do
    [[ $(tr -d '\r' <"$err") == *"$wanted"* ]] && break
    kill -0 "$pid" 2>/dev/null || fail "vlnoska $* ended: $(cat "$err")"
    sleep 0.1
  done
  [[ $(tr -d '\r' <"$err") == *"$wanted"* ]] || fail "vlnoska $* (LANG=$lang) said: $(cat "$err"), not: $wanted"
  kill -0 "$pid" 2>/dev/null || fail "vlnoska $* did not keep its window open"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=
  echo "ok: LANG=$lang vlnoska $*"
}

if [[ ${VLNOSKA_SYSTEM:-} != Windows ]]; then
  # A Czech locale also speaks Czech.
  expect cs_CZ.UTF-8 "vlnoska: Toto nastavení nelze použít, Vlnoska se proto otevře se svými výchozími hodnotami. \
Hmotnost „0.5“ není číslo: desetinný oddělovač musí být „,“." --mass 0.5
  expect C.UTF-8 "$intro The mass “0,5” is not a number: its decimal separator must be “.”." --mass 0,5
fi
expect C.UTF-8 "$intro The stiffness “abc” is not a number." 'https://school.example/vlnoska/#v=1&m=0.5&k=abc'
expect C.UTF-8 "vlnoska: “--mas” is no option of Vlnoska's and is ignored." --mas 2
