#!/usr/bin/env bash
# End to end: the tray probe (a TTrayIcon from a window description) on a virtual display with a
# real tray host. Checks the picture in the tray against the icon files, real left and right
# clicks, the popup menu's placement and command, and that destroying the component takes the
# icon out of the tray.
# Usage: tray-e2e.sh <tray_probe> <folder of the .ico files>
set -euo pipefail
probe=$1
icons=$2
source "$(dirname "$0")/display.sh"

work=$(mktemp -d)
trap 'stop_display; rm -rf "$work"' EXIT
start_display

fail() {
  echo "FAIL: $*" >&2
  echo "--- probe said:" >&2
  cat "$work/out" "$work/err" >&2
  exit 1
}
said() { grep -qx "$1" "$work/out"; }
expect_line() { wait_for 10 said "$1" || fail "the probe never said '$1'"; }
line_no() { grep -nx "$1" "$work/out" | head -n1 | cut -d: -f1; }

mkfifo "$work/in"
"$probe" <"$work/in" >"$work/out" 2>"$work/err" &
started_pids+=($!)
exec 7>"$work/in"
say() { echo "$1" >&7; }

# The icon's window in the panel: the probe's only small visible window.
icon_window() { windows_of tray_probe | awk '$3 <= 48 && $4 <= 48' | head -n1; }
has_icon() { [ -n "$(icon_window)" ]; }
menu_window() { windows_of tray_probe | awk '$4 > 40' | head -n1; }
has_menu() { [ -n "$(menu_window)" ]; }

expect_line ready
wait_for 10 has_icon || fail "no icon appeared in the tray"
expect_picture UNKNOWN
for picture in ON OFF UNKNOWN; do
  say "$picture"
  expect_line "icon $picture"
  expect_picture "$picture"
done

read -r x y w h <<<"$(icon_window)"
cx=$((x + w / 2))
cy=$((y + h / 2))

xdotool mousemove "$cx" "$cy" click 1
expect_line click

xdotool mousemove "$cx" "$cy" click 3
wait_for 10 has_menu || fail "the right click opened no menu"
read -r mx my mw mh <<<"$(menu_window)"
[ $((mx + mw)) -eq "$cx" ] || fail "menu's right edge at $((mx + mw)), pointer at $cx"
[ "$my" -eq "$cy" ] || fail "menu's top at $my, pointer at $cy"
# The last item, "&Second item", lies just above the menu's bottom edge.
xdotool mousemove $((mx + mw / 2)) $((my + mh - 8)) click 1
expect_line "right $cx $cy"
expect_line item2
[ "$(line_no "right $cx $cy")" -lt "$(line_no item2)" ] ||
  fail "the item's command ran before OnRightClick"
said item1 && fail "the wrong item ran"
wait_for 5 eval '! has_menu' || fail "the menu stayed open"

say destroy
expect_line destroyed
wait_for 10 eval '! has_icon' || fail "the icon stayed in the tray"
# Nothing like any of the three pictures is left where the icon was.
left=$(distances "$x" "$y" "$w" "$h" | sort -k2 -g | head -n1)
awk -v d="${left#* }" 'BEGIN {exit !(d > 0.2)}' || fail "the tray still shows a picture: $left"

say quit
exec 7>&-
wait_for 10 eval '! kill -0 ${started_pids[-1]} 2>/dev/null' || fail "the probe did not end"
echo "tray-e2e: passed"
