#!/usr/bin/env bash
# End to end under Wine: zelmar-status.exe --notify in the Wine prefix that
# tests/windows/wine-tests.sh made, on its display, with the icon docked in the X tray. The shell
# shows each notice as a balloon beside the icon (Windows 10 and 11 make a notification of it);
# desktop-probe.exe reads its text. Checks that the first state is not told, that a drop is told
# once it has held, and that the return is told in the place of the drop's balloon.
# Usage: notify-e2e.sh <zelmar-status.exe> <router-sim>
set -euo pipefail
exe=$1
routersim=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
wine_run=$root/tests/windows/wine-run
source "$root/tests/e2e/display.sh"
source "$root/tests/windows/wine-shell.sh"
[ -n "${WINEPREFIX:-}" ] && [ -n "${DISPLAY:-}" ] ||
  { echo "FAIL: run it from tests/windows/wine-tests.sh (no Wine prefix or display)" >&2; exit 1; }

address=127.104.3.1
work=$(mktemp -d)
trap 'wineserver -k 2>/dev/null || true; stop_display; rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  echo "--- program said:" >&2
  cat "$work/out" >&2 || true
  echo "--- balloons now:" >&2
  probe balloons >&2 || true
  exit 1
}

# A session of its own, without Wine's desktop: the icon goes into the display's X tray.
stop_wine_shell
start_router_sim "$address" connected
mkdir "$work/app"
cp "$exe" "$work/app/zelmar-status.exe"
(cd "$work/app" && exec "$wine_run" zelmar-status.exe --notify "$address") >"$work/out" 2>&1 &
started_pids+=($!)

polled() { [ "$(router_requests)" -ge "$1" ]; }
balloon_says() { probe balloons | grep -qF "$1"; }
wait_for 60 polled 6 || fail "the program does not poll"
[ -z "$(probe balloons)" ] || fail "the state found at the start was told: $(probe balloons)"

router_mode "$address" disconnected
lost="Router $address: disconnected, after at least "
wait_for 20 balloon_says "$lost" ||
  fail "no balloon for the drop"
[ "$(probe balloons | wc -l)" -eq 1 ] || fail "not one balloon"

router_mode "$address" connected
back="Router $address: connected again, after "
wait_for 20 balloon_says "$back" ||
  fail "no balloon for the return"
[ "$(probe balloons | wc -l)" -eq 1 ] || fail "the drop's balloon is still there beside the return's"
probe balloons | grep -qF " down: disconnected." || fail "the return's text: $(probe balloons)"
echo "notify-e2e: passed under Wine"
