# Sourced by a test script: cannot_run WHAT-IT-LACKS ends a test that cannot
# run on this machine. It is skipped (status 77, which ctest counts as a skip:
# vlnoska_add_test sets SKIP_RETURN_CODE), or it fails (status 1) where skips
# are refused: CI=true, or VLNOSKA_NO_SKIP=1 (scripts/test.sh --no-skip).
cannot_run() {
  if [[ ${CI:-} == true || ${VLNOSKA_NO_SKIP:-} == 1 ]]; then
    echo "FAIL: cannot run here, and skips are refused (CI=true or VLNOSKA_NO_SKIP=1): $*" >&2
    exit 1
  fi
  echo "SKIPPED: $*" >&2
  exit 77
}
