#!/usr/bin/env bash
# A cross build's vlnoska-sim gives the x86-64 Linux build's output byte for
# byte: defaults, long runs, growth up to overflow, bad texts and usage
# errors, the values view's rows (--values: the exact solution's own cosine
# and cosh, the energy) and what a run measures (--summary: the periods, the
# energy's range), stdout and stderr apart, and the same exit status. A Windows
# build's lines end with CR LF, each of them (VLNOSKA_SYSTEM=Windows).
#   usage: sim_same_test.sh LINUX-VLNOSKA-SIM VLNOSKA-SIM
# VLNOSKA_EMULATOR runs the second (qemu, Wine, node).
set -uo pipefail
linux=$1
other=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
[[ -x $linux ]] || fail "no Linux vlnoska-sim at $linux"

# One run a line, its arguments split at spaces.
digits="0.$(printf '3%.0s' {1..400})1"
runs=(
  "1 1 15"
  "--steps 200000 1 1 15"
  "--steps 100000 0.37 1599.9 -0.001"
  "--steps 3000 1 1601 15"
  "--steps 5000 -1 1 15"
  "--steps 20000 1e-310 1e-300 4.9e-324"
  "--steps 1000 $digits 7.000000000000000000000000000000001 -${digits}e2"
  "--steps 100 1 1.0000000000000001110231494954629083427022351315827108919620513916015625 15"
  "--values --steps 200000 1 1 15"
  "--values --steps 3000 1 1600 15"
  "--values --steps 30000 1 1601 15"
  "--values --steps 5000 -1 1 15"
  "--values --steps 100 1e-150 1e150 1"
  "--values --steps 2000 1e-310 1e-300 4.9e-324"
  "--summary --steps 200000 1 1 15"
  "--summary --steps 100000 0.37 1599.9 -0.001"
  "--summary --steps 30000 1 1601 15"
  "--summary --steps 20000 2.5 1e-6 3"
  "1e-310 1 15"
  "0 1 15"
  "0 0 15"
  "1e400 1 15"
  "1 1 1e-400"
  "1 1 abc"
  "--steps x 1 1 15"
  "1 1"
  "--version"
)
for run in "${runs[@]}"; do
  read -ra args <<<"$run"
  linux_status=0 other_status=0
  LC_ALL=C "$linux" "${args[@]}" >"$work/linux.out" 2>"$work/linux.err" || linux_status=$?
  LC_ALL=C ${VLNOSKA_EMULATOR:-} "$other" "${args[@]}" >"$work/other.out" 2>"$work/other.err" </dev/null ||
    other_status=$?
  for f in out err; do
    if [[ ${VLNOSKA_SYSTEM:-} == Windows ]]; then
      lines=$(tr -cd '\n' <"$work/other.$f" | wc -c)
      crlf=$(grep -c $'\r$' "$work/other.$f") # grep's status 1 (no such line) is a count of 0
      [[ $crlf == "$lines" ]] || fail "vlnoska-sim ${run:0:80}: $crlf of $lines lines on std$f end with CR LF"
      sed 's/\r$//' "$work/other.$f" >"$work/other.$f.lf" || fail "sed failed"
      mv "$work/other.$f.lf" "$work/other.$f"
    fi
    if ! cmp -s "$work/linux.$f" "$work/other.$f"; then
      echo "vlnoska-sim ${run:0:80} differs on std$f (< Linux, > $other):" >&2
      diff "$work/linux.$f" "$work/other.$f" | head -20 >&2
      exit 1
    fi
  done
  [[ $linux_status == "$other_status" ]] ||
    fail "vlnoska-sim ${run:0:80} exits with $linux_status on Linux, $other_status here"
  # Guards against two programs that both fail to start: the first run's
  # output is a table, not empty.
  [[ $run != "1 1 15" || -s $work/linux.out ]] || fail "the Linux program wrote nothing for '$run'"
done
echo "ok: the ${#runs[@]} runs of vlnoska-sim alike on x86-64 Linux and here"
