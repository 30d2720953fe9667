#!/usr/bin/env bash
# Cross-builds the Windows program and its test suites (scripts/build-windows.sh
# --tests) and runs them under Wine:
#   - the engine, host and file-service suites;
#   - the real zentok.exe, started as a user starts it, checked from Linux
#     against the Linux program (tests/windows/desktop_under_wine.py);
#   - zentok-cli.exe through the command-line tests of the Linux program, and
#     on the benchmark's names with the Linux program's output.
# The Linux program is taken from build/ (or $ZENTOK_BUILD_DIR), built there
# when missing.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${ZENTOK_WINDOWS_BUILD_DIR:-build-windows}
linux_build=${ZENTOK_BUILD_DIR:-build}
scripts/build-windows.sh --tests
if [ ! -x "$linux_build/host/zentok" ]; then
  cmake --build "$linux_build" --target zentok
fi
linux_zentok=$root/$linux_build/host/zentok

# A Wine prefix of the build's own, made once; no display is needed.
export WINEPREFIX=$root/$build/wineprefix WINEDEBUG=-all
export LANG=C.UTF-8
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "== Making the Wine prefix"
  wineboot -i >/dev/null 2>&1 || true
  wineserver -w
fi
# One Wine server for every run below, instead of one started per program
# (one that is running already for this prefix will do as well).
wineserver -p 2>/dev/null || true
trap 'wineserver -k || true' EXIT

failed=0
run() {  # name, command...
  local name=$1; shift
  echo "== $name"
  if "$@"; then echo "-- $name: passed"; else echo "-- $name: FAILED"; failed=1; fi
}

# The suites find their data files by absolute Linux paths, which Wine maps
# through its drive Z: when run from there.
# Left out under Wine: the update check's time limit against a server that
# never answers (Wine's WinHTTP does not end the wait at the receive timeout,
# so the test hangs; the limit is set the same way on Windows).
left_out=UpdateCheck.ASilentServerRunsIntoTheTimeLimit
for suite in engine/engine_tests engine/engine_thread_tests host/files/zentok_files_tests host/host_tests; do
  run "$(basename $suite) under Wine" wine "$build/tests/$suite.exe" --gtest_brief=1 --gtest_filter="-$left_out"
done

run "zentok.exe under Wine against the Linux program" \
  python3 tests/windows/desktop_under_wine.py wine "$build/host/zentok.exe" "$linux_zentok" bench/names.txt

work=$(mktemp -d)
trap 'rm -rf "$work"; wineserver -k || true' EXIT
printf '#!/bin/sh\nexec wine "%s" "$@"\n' "$root/$build/host/zentok-cli.exe" >"$work/zentok"
chmod +x "$work/zentok"
run "zentok-cli.exe: the command-line tests" env ZENTOK_CLI_TEST_NO_TERMINAL=1 bash tests/host/cli/translate_command_test.sh "$work/zentok"
names_match() {
  "$work/zentok" translate <bench/names.txt >"$work/windows.out" 2>"$work/windows.err"
  "$linux_zentok" translate <bench/names.txt >"$work/linux.out" 2>"$work/linux.err"
  cmp "$work/windows.out" "$work/linux.out" && cmp "$work/windows.err" "$work/linux.err"
}
run "zentok-cli.exe translates the benchmark's names as the Linux program does" names_match

exit $failed
