#!/usr/bin/env bash
# One version everywhere: what vlnoska-sim --version prints (the CMake project
# version) is the Debian package's version without its revision and the newest
# release of the AppStream data.
#   usage: version_match_test.sh VLNOSKA-SIM DEBIAN-CHANGELOG METAINFO
# VLNOSKA_EMULATOR, when set, runs the program (a cross build's, under qemu).
set -uo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }
out=$(${VLNOSKA_EMULATOR:-} "$1" --version) || fail "$1 --version exited with status $?"
out=${out%$'\r'} # a Windows build ends its lines with CR LF
[[ $out =~ ^vlnoska-sim\ ([0-9]+\.[0-9]+\.[0-9]+)$ ]] || fail "unexpected --version output: '$out'"
version=${BASH_REMATCH[1]}
package=$(sed -n '1s/^[a-z0-9.+-]* (\([^)]*\)).*/\1/p' "$2") || fail "cannot read $2"
package=${package#*:}
package=${package%-*}
release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$3") || fail "cannot read $3"
release=${release%%$'\n'*}
[[ $package == "$version" ]] || fail "debian/changelog is at '$package', the program at '$version'"
[[ $release == "$version" ]] || fail "the newest release in the AppStream data is '$release', the program is at '$version'"
echo "ok: $version"
