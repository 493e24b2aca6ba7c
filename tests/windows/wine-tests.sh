#!/usr/bin/env bash
# Runs the tests of a Windows build folder under Wine: a fresh Wine prefix in a temporary folder,
# a virtual display with a tray and a window manager, one Wine process per test binary (the
# build's CTest tests), then the program end to end (program-e2e.sh), its notifications
# (notify-e2e.sh) and at 100 % and 150 % (scale-e2e.sh), then the tray at 144 DPI (the tray's
# picture test again, and tray-dpi-e2e.sh).
# Prints the time the prefix took and each binary's, and ends with "wine-tests: N passed, 0
# failed", N counting the GoogleTest cases and the end-to-end tests. A failed, skipped or
# disabled case, a binary that reports no cases, a build without the program, or a missing Wine
# fails it.
# The HTTP tests fetch from simulated routers: the Linux build's router-sim, which this starts on
# the tests' addresses (127.102.x.x) before the binaries run and stops afterwards. It is taken
# from ZELMAR_ROUTER_SIM, else from the Linux build in build/ (scripts/test builds that first).
#   tests/windows/wine-tests.sh [build folder]   (build-windows/ unless told)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build-windows}
wine_run=$root/tests/windows/wine-run
router_sim=${ZELMAR_ROUTER_SIM:-$root/build/tools/router-sim/router-sim}
[ -f "$build/CTestTestfile.cmake" ] || { echo "wine-tests: $build is not a built Windows build folder (scripts/build-windows)" >&2; exit 1; }
# The program end to end is part of the run: a build without it fails, never skips it.
exe=$build/app/zelmar-status.exe
[ -f "$exe" ] || { echo "wine-tests: no $exe: the end-to-end tests cannot run (scripts/build-windows)" >&2; exit 1; }
[ -x "$router_sim" ] || { echo "wine-tests: no router-sim at $router_sim (build the Linux build first, or set ZELMAR_ROUTER_SIM)" >&2; exit 1; }

source "$root/tests/e2e/display.sh"
work=$(mktemp -d)
routers=()
cleanup() {
  # The prefix's wine server and whatever it still runs end with it.
  if [ -d "$work/prefix" ]; then WINEPREFIX=$work/prefix wineserver -k 2>/dev/null || true; fi
  for pid in "${routers[@]}"; do kill "$pid" 2>/dev/null || true; done
  stop_display
  rm -rf "$work"
}
trap cleanup EXIT
need_tools wineserver
# A tray for the notification icons, and a window manager: without one, Wine waits 2 s for
# every window it hides to be withdrawn.
start_display
start_window_manager

# Wine takes a program's regional settings and ANSI code page from the locale (LC_ALL), and the
# names of files on the Linux side from it too: a locale the system does not have would leave
# Wine unable to name a file outside ASCII. The locales the tests ask for (ZELMAR_WINE_LOCALE in
# tests/windows/CMakeLists.txt) are made here, into the run's folder.
need_tools localedef
mkdir "$work/locales"
for locale in ru_RU.UTF-8; do
  localedef -i "${locale%.*}" -f "${locale#*.}" "$work/locales/$locale" ||
    { echo "wine-tests: cannot make the locale $locale (package locales)" >&2; exit 1; }
done
export LOCPATH=$work/locales

export WINEPREFIX=$work/prefix
mkdir "$WINEPREFIX"
# One wine server for the whole run, kept until the end (cleanup): a server that ended between
# two binaries would start again, with Wine's services, for each (seconds every time).
wineserver -p
start=$(date +%s.%N)
"$wine_run" wineboot --init >"$work/wineboot.log" 2>&1 ||
  { cat "$work/wineboot.log" >&2; echo "wine-tests: Wine could not make its prefix" >&2; exit 1; }
awk -v s="$start" -v e="$(date +%s.%N)" 'BEGIN {printf "wine-tests: the Wine prefix took %.1f s\n", e - s}'
# A binary that crashes ends at once with its backtrace on the output, instead of waiting
# behind Wine's crash dialog until its time runs out.
"$wine_run" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null

# The routers of the HTTP tests (tests/windows/*WinInet*_test.cpp name their addresses), each
# waited for until it listens. Their login password reaches the tests through Wine, which passes
# the environment on.
export ROUTER_SIM_PASSWORD=router-pw-$$
for address in 127.102.1.1 127.102.1.2 127.102.1.3 127.102.1.4 127.102.2.1 127.102.2.2 127.102.2.3; do
  "$router_sim" --address "$address" >"$work/router-$address.log" 2>&1 &
  routers+=("$!")
  for _ in $(seq 100); do
    grep -q '^router-sim: ready' "$work/router-$address.log" && break
    kill -0 "${routers[-1]}" 2>/dev/null || break
    sleep 0.05
  done
  grep -q '^router-sim: ready' "$work/router-$address.log" ||
    { cat "$work/router-$address.log" >&2; echo "wine-tests: router-sim did not start on $address" >&2; exit 1; }
done

log=$work/ctest.log
set +e
# One binary at a time. Two binaries that were the first to draw in a fresh Wine session, side by
# side, both waited about ten seconds, and one of them then never ended (every time in a fresh
# clone, whose CTest has no times yet to order the binaries by: Win32GdiSurface_test and
# Win32ControlSurface_test). One at a time, each binary that draws after the first may still
# wait some fifteen seconds for the session's desktop: the Windows tests' time limits allow it.
(cd "$build" && ctest -V --no-tests=error) >"$log" 2>&1
rc=$?
set -e
# Each binary's summary, its name and its time, and the failures in full.
grep -E '^[0-9]+: \[  (FAILED|SKIPPED) \]|^ *[0-9]+/[0-9]+ Test +#|tests passed|^[0-9]+: .*(Failure|error)' "$log" || true

binaries=$(sed -n 's/^.*tests passed, [0-9]* tests\{0,1\} failed out of \([0-9]*\)$/\1/p' "$log")
reported=$(grep -c -E '^[0-9]+: \[  PASSED  \] [0-9]+ tests?\.' "$log" || true)
cases=$(sed -n 's/^[0-9]*: \[  PASSED  \] \([0-9]*\) tests\{0,1\}\..*/\1/p' "$log" | awk '{n += $1} END {print n + 0}')
if grep -q -E '^[0-9]+: (\[  SKIPPED \]|  YOU HAVE [0-9]+ DISABLED)' "$log"; then
  echo "wine-tests: some cases were skipped or disabled; that counts as a failure" >&2
  rc=1
fi
if [ "$rc" -eq 0 ] && [ "${reported:-0}" != "${binaries:-x}" ]; then
  echo "wine-tests: ${binaries:-no} binaries ran, ${reported:-0} reported their cases passed" >&2
  rc=1
fi
if [ "$rc" -ne 0 ]; then
  echo "wine-tests: failed; the whole output:" >&2
  cat "$log" >&2
  exit "$rc"
fi
# The program itself, end to end, in the same prefix, in a Wine session and on a display of its
# own, inside Wine's desktop and shell.
start=$(date +%s.%N)
"$root/tests/windows/program-e2e.sh" "$exe" "$router_sim" "$root/resources/icons" ||
  { echo "wine-tests: the program's end-to-end test failed" >&2; exit 1; }
awk -v s="$start" -v e="$(date +%s.%N)" 'BEGIN {printf "wine-tests: the end-to-end test took %.1f s\n", e - s}'
"$root/tests/windows/notify-e2e.sh" "$exe" "$router_sim" ||
  { echo "wine-tests: the program's notifications failed" >&2; exit 1; }
start=$(date +%s.%N)
"$root/tests/windows/scale-e2e.sh" "$exe" "$router_sim" "$root/resources/bitmaps" ||
  { echo "wine-tests: the program's test at two scales failed" >&2; exit 1; }
awk -v s="$start" -v e="$(date +%s.%N)" 'BEGIN {printf "wine-tests: the test at two scales took %.1f s\n", e - s}'
# The tray at 150 % (144 DPI), in a Wine session started afresh with the prefix set to it (Wine
# reads the display's DPI when its session starts): the tray's picture test once more, then the
# program's pictures in the tray.
"$wine_run" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null
wineserver -k 2>/dev/null || true
wineserver -p
# The session's own processes start with the first program and keep its output open: wineboot
# starts them here, so that no test's output stays open behind it.
"$wine_run" wineboot >"$work/wineboot-144.log" 2>&1 ||
  { cat "$work/wineboot-144.log" >&2; echo "wine-tests: Wine's session did not start at 144 DPI" >&2; exit 1; }
set +e
(cd "$build" && ctest -V --no-tests=error -R '^Win32TrayImage_test$') >"$log" 2>&1
rc=$?
set -e
if [ "$rc" -ne 0 ] || grep -q -E '^[0-9]+: (\[  SKIPPED \]|  YOU HAVE [0-9]+ DISABLED)' "$log"; then
  echo "wine-tests: the tray's picture test failed at 144 DPI; the whole output:" >&2
  cat "$log" >&2
  exit 1
fi
cases=$((cases + $(sed -n 's/^[0-9]*: \[  PASSED  \] \([0-9]*\) tests\{0,1\}\..*/\1/p' "$log" | awk '{n += $1} END {print n + 0}')))
echo "wine-tests: the tray's picture test passed at 144 DPI"
"$root/tests/windows/tray-dpi-e2e.sh" "$exe" "$router_sim" "$root/resources/icons" 24 ||
  { echo "wine-tests: the program's tray failed at 144 DPI" >&2; exit 1; }
# The GoogleTest cases, and the four end-to-end tests.
echo "wine-tests: $((${cases:-0} + 4)) passed, 0 failed"
