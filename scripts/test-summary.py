#!/usr/bin/env python3
"""Counts the tests of one ctest run and names those that did not run.

  usage: test-summary.py CTEST_JUNIT [GTEST_RESULTS_DIR [PROGRAM_LIST]]

CTEST_JUNIT is ctest's --output-junit file. A GoogleTest program that ctest
runs as one test (a Windows or WebAssembly build: tests/CMakeLists.txt) writes
GoogleTest's own XML report into GTEST_RESULTS_DIR as PROGRAM.xml; its tests
are counted one by one in place of the ctest entry, so that a test skipped
inside such a program is seen too. PROGRAM_LIST names those programs, one a
line: one that ran and wrote no report counts as failed. Prints one line "counts PASSED FAILED
SKIPPED", then a line "skipped NAME: REASON" for each test that could not run
on this machine, and "limit NAME: REASON" for each that the browser tests
leave out in an engine whose driver cannot do what it needs (their harness,
tests/web/e2e/harness.mjs, reports it as "ok - NAME # SKIP REASON"). A ctest
entry whose output has such "ok - " and "not ok - " lines (a browser test
program) is counted by them, as a GoogleTest program by its report.
"""
import os
import re
import sys
import xml.etree.ElementTree as ElementTree


def reason_of(output):
    """What a skipped test's output says it lacks: GoogleTest's message after
    its "FILE:LINE: Skipped" line, a script's "SKIPPED: ..." line (see
    tests/support/cannot_run.sh), or else its first line."""
    lines = [line.strip() for line in output.splitlines() if line.strip()]
    for i, line in enumerate(lines):
        if (line == "Skipped" or line.endswith(": Skipped")) and i + 1 < len(lines):
            return lines[i + 1][:300]
        if line.startswith("SKIPPED: "):
            return line[len("SKIPPED: "):][:300]
    for line in lines:
        # GoogleTest's report gives FILE:LINE before the reason.
        if not line.startswith(("[", "Running main", "Note:")) and not re.fullmatch(r"\S+:\d+", line):
            return line[:300]
    return "no reason given"


def main():
    if len(sys.argv) not in (2, 3, 4):
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    junit = sys.argv[1]
    gtest_dir = sys.argv[2] if len(sys.argv) >= 3 else ""
    whole = set()
    if len(sys.argv) == 4 and os.path.isfile(sys.argv[3]):
        whole = {line.strip() for line in open(sys.argv[3]) if line.strip()}
    passed = failed = 0
    skipped = []
    limits = []
    for case in ElementTree.parse(junit).getroot().iter("testcase"):
        name = case.get("name")
        status = case.get("status")
        report = os.path.join(gtest_dir, name + ".xml") if gtest_dir else ""
        if name in whole and status in ("run", "fail") and not os.path.isfile(report):
            print(f"{name} wrote no GoogleTest report {report}", file=sys.stderr)
            failed += 1
            continue
        if report and os.path.isfile(report) and status in ("run", "fail"):
            failed_before = failed
            for inner in ElementTree.parse(report).getroot().iter("testcase"):
                full = f"{name}: {inner.get('classname')}.{inner.get('name')}"
                if inner.find("failure") is not None:
                    failed += 1
                elif inner.get("result") == "skipped" or inner.find("skipped") is not None:
                    node = inner.find("skipped")
                    message = node.get("message", "") if node is not None else ""
                    skipped.append((full, reason_of(message)))
                elif inner.get("status") == "run":
                    passed += 1
            if status == "fail" and failed == failed_before:  # the program failed though no test did
                failed += 1
            continue
        lines = (case.findtext("system-out") or "").splitlines() if status in ("run", "fail") else []
        tap = [line for line in lines if line.startswith(("ok - ", "not ok - "))]
        if tap:
            failed_before = failed
            for line in tap:
                if line.startswith("not ok - "):
                    failed += 1
                elif " # SKIP " in line:
                    title, reason = line[len("ok - "):].split(" # SKIP ", 1)
                    limits.append((f"{name}: {title}", reason))
                else:
                    passed += 1
            if status == "fail" and failed == failed_before:  # ended without a failed test's line
                failed += 1
            continue
        if status == "run":
            passed += 1
        elif status == "fail":
            failed += 1
        else:  # notrun, disabled
            node = case.find("skipped")
            message = node.get("message", "") if node is not None else ""
            if message.startswith("SKIP_"):  # the test said it cannot run (skip code or skip output)
                skipped.append((name, reason_of(case.findtext("system-out") or "")))
            else:  # not started: a fixture or a dependency failed, or the test is disabled
                print(f"{name} did not run: {message}", file=sys.stderr)
                failed += 1
    print(f"counts {passed} {failed} {len(skipped) + len(limits)}")
    for name, reason in skipped:
        print(f"skipped {name}: {reason}")
    for name, reason in limits:
        print(f"limit {name}: {reason}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
