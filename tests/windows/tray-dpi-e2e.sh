#!/usr/bin/env bash
# End to end under Wine at another DPI: zelmar-status.exe in the Wine prefix that
# tests/windows/wine-tests.sh made and set to that DPI, in a Wine session of its own inside
# Wine's desktop and shell (tests/windows/wine-shell.sh), watching router-sim on a loopback
# address. Checks that the taskbar shows the pictures UNKNOWN, ON and OFF at the small icon's
# size for the DPI, pixel for pixel the icon files' own images of that size (Wine's shell draws
# an icon of that size as it is).
# Usage: tray-dpi-e2e.sh <zelmar-status.exe> <router-sim> <folder of the .ico files> <icon size>
set -euo pipefail
exe=$1
routersim=$2
icons=$3
size=$4
root=$(cd "$(dirname "$0")/../.." && pwd)
wine_run=$root/tests/windows/wine-run
source "$root/tests/e2e/display.sh"
source "$root/tests/windows/wine-shell.sh"
[ -n "${WINEPREFIX:-}" ] ||
  { echo "FAIL: run it from tests/windows/wine-tests.sh (no Wine prefix)" >&2; exit 1; }

address=127.104.3.1
work=$(mktemp -d)
trap 'stop_wine_shell; stop_display; rm -rf "$work"' EXIT

start_wine_shell 800 600

start_router_sim "$address" empty
mode() { router_mode "$address" "$1"; }
mkdir "$work/app"
cp "$exe" "$work/app/zelmar-status.exe"
(cd "$work/app" && exec "$wine_run" zelmar-status.exe "$address") >"$work/out" 2>&1 &
started_pids+=($!)

read -r x y w h <<<"$(icon_window)"
[ "$w" -eq "$size" ] && [ "$h" -eq "$size" ] || fail "the small icon is ${w}x$h at this DPI, not $size"
wait_for 30 shows UNKNOWN || fail "the tray shows no UNKNOWN: $(distances $(icon_window) | tr '\n' ' ')"
expect_picture UNKNOWN
mode connected
expect_picture ON
mode disconnected
expect_picture OFF
# The icon's own image of that size is what shows, pixel for pixel (a scaled one differs here
# and there), its clear pixels showing the taskbar.
import -window root -crop "${w}x${h}+$x+$y" +repage "$work/tray.png"
convert "$work/tray.png" "$icons/OFF.ico[$(icon_frame "$icons/OFF.ico" "$size")]" -composite "$work/own.png"
differing=$(compare -metric AE "$work/tray.png" "$work/own.png" null: 2>&1) || true
[ "$differing" = 0 ] || fail "the tray's picture differs from OFF's own $size-pixel image in $differing pixels"
echo "tray-dpi-e2e: passed at $size pixels"
