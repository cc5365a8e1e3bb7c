#!/usr/bin/env bash
# vlnoska --help and --version answer without a display, on standard output,
# with exit status 0, the first of them winning; the version is the tools'.
#   usage: info_options_test.sh VLNOSKA VLNOSKA-SIM
# VLNOSKA_EMULATOR, when set, runs the programs (a cross build's, under Wine,
# which ends their lines with CR LF and takes its Qt platform from
# WINEQT_QPA_PLATFORM).
set -uo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u WINEQT_QPA_PLATFORM ${VLNOSKA_EMULATOR:-} "$@" </dev/null; }

help=$(run "$1" --help 2>/dev/null) || fail "vlnoska --help exited with status $?"
help=${help//$'\r'/}
[[ $help == "Usage: vlnoska "* ]] || fail "vlnoska --help printed: $help"
grep -q -- '--version' <<<"$help" || fail "vlnoska --help does not list --version"

version=$(run "$1" --version 2>/dev/null) || fail "vlnoska --version exited with status $?"
version=${version%$'\r'}
sim=$(run "$2" --version) || fail "vlnoska-sim --version exited with status $?"
sim=${sim%$'\r'}
[[ $version == "vlnoska ${sim#vlnoska-sim }" ]] || fail "vlnoska --version printed '$version', vlnoska-sim '$sim'"

first=$(run "$1" -platform offscreen --version --help) || fail "vlnoska -platform offscreen --version --help exited with status $?"
first=${first%$'\r'}
[[ $first == "$version" ]] || fail "the first option did not win: '$first'"
echo "ok: $version"
