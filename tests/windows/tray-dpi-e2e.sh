#!/usr/bin/env bash
# End to end under Wine at another DPI: zelmar-status.exe in the Wine session that
# tests/windows/wine-tests.sh made and set to that DPI, watching router-sim on a loopback
# address. Checks that the tray shows the pictures UNKNOWN, ON and OFF at the small icon's size
# for the DPI, pixel for pixel the icon files' own images of that size (Wine's shell draws an
# icon of that size as it is). Ends the Wine session and the program with it.
# Usage: tray-dpi-e2e.sh <zelmar-status.exe> <router-sim> <folder of the .ico files> <icon size>
set -euo pipefail
exe=$1
routersim=$2
icons=$3
size=$4
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tests/e2e/display.sh"
[ -n "${WINEPREFIX:-}" ] && [ -n "${DISPLAY:-}" ] ||
  { echo "FAIL: run it from tests/windows/wine-tests.sh (no Wine prefix or display)" >&2; exit 1; }

address=127.104.2.1
work=$(mktemp -d)
trap 'wineserver -k 2>/dev/null || true; for pid in "${started_pids[@]}"; do kill "$pid" 2>/dev/null || true; done; rm -rf "$work"' EXIT

start_router_sim "$address" empty
mode() { router_mode "$address" "$1"; }
mkdir "$work/app"
cp "$exe" "$work/app/zelmar-status.exe"
start_app() {
  (cd "$work/app" && exec "$root/tests/windows/wine-run" zelmar-status.exe "$address") >"$work/out" 2>&1 &
  app=$!
  started_pids+=($app)
}
start_app

# Wine's shell docks a window for the icon in the tray and draws the icon in its middle at the
# small icon's size.
icon_window() {
  windows_of explorer.exe | awk -v s="$size" '$3 >= s && $3 <= 2 * s && $4 >= s && $4 <= 2 * s {
    print $1 + int(($3 - s) / 2), $2 + int(($4 - s) / 2), s, s; exit}'
}
has_icon() { [ -n "$(icon_window)" ]; }
wait_for 30 has_icon || fail "no icon of $size pixels appeared in the tray"
# As in program-e2e.sh: a start in which Wine's shell draws none of the icons is given up with
# the whole Wine session.
for _ in $(seq 12); do
  wait_for 5 shows UNKNOWN && break
  echo "tray-dpi-e2e: Wine's tray shows no picture; starting Wine's session and the program again"
  wineserver -k 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  wait_for 10 eval '! has_icon' || fail "the icon stayed in the tray"
  wineserver -p
  start_app
  wait_for 30 has_icon || fail "no icon of $size pixels appeared in the tray"
done
expect_picture UNKNOWN
mode connected
expect_picture ON
mode disconnected
expect_picture OFF
# The icon's own image of that size is what shows, pixel for pixel (a scaled one differs here
# and there), its clear pixels showing the tray.
read -r x y w h <<<"$(icon_window)"
import -window root -crop "${w}x${h}+$x+$y" +repage "$work/tray.png"
convert "$work/tray.png" "$icons/OFF.ico[$(icon_frame "$icons/OFF.ico" "$size")]" -composite "$work/own.png"
differing=$(compare -metric AE "$work/tray.png" "$work/own.png" null: 2>&1) || true
[ "$differing" = 0 ] || fail "the tray's picture differs from OFF's own $size-pixel image in $differing pixels"
echo "tray-dpi-e2e: passed at $size pixels"
