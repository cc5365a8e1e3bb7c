#!/usr/bin/env bash
# vlnoska --help and --version answer without a display, on standard output,
# with exit status 0, the first of them winning; the version is the tools'.
#   usage: info_options_test.sh VLNOSKA VLNOSKA-SIM
set -u
fail() { echo "FAIL: $*" >&2; exit 1; }
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"; }

help=$(run "$1" --help 2>/dev/null) || fail "vlnoska --help exited with status $?"
[[ $help == "Usage: vlnoska "* ]] || fail "vlnoska --help printed: $help"
grep -q -- '--version' <<<"$help" || fail "vlnoska --help does not list --version"

version=$(run "$1" --version 2>/dev/null) || fail "vlnoska --version exited with status $?"
sim=$("$2" --version) || fail "vlnoska-sim --version exited with status $?"
[[ $version == "vlnoska ${sim#vlnoska-sim }" ]] || fail "vlnoska --version printed '$version', vlnoska-sim '$sim'"

first=$(run "$1" -platform offscreen --version --help) || fail "vlnoska -platform offscreen --version --help exited with status $?"
[[ $first == "$version" ]] || fail "the first option did not win: '$first'"
echo "ok: $version"
