#!/usr/bin/env bash
# End to end: the real program in a StatusNotifierItem host (Xfce's panel and its
# notification-area plugin, on a session bus of the test's own), watching router-sim on a
# loopback address. Checks the registration on D-Bus (and no XEmbed icon besides, though the
# plugin is an XEmbed tray too), the tooltip, the pictures UNKNOWN, ON and OFF in the panel, a
# real left click (Activate) showing the status window, and ContextMenu, called as a host calls
# it, opening the program's menu at the pointer, whose "&Close" ends the program with its line
# and takes the item out of the host.
# Usage: sni-e2e.sh <zelmar-status> <router-sim> <folder of the .ico files>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/display.sh"
source "$here/sni-host.sh"
in_private_session "$here/$(basename "$0")" "$@"
program=$1
routersim=$2
icons=$3

address=127.97.1.1
work=$(mktemp -d)
trap 'stop_display; rm -rf "$work"' EXIT
export LC_ALL=C

# The registration: the program's own service, at the interface's object path.
start_with_sni_host "$address" empty
mode() { router_mode "$address" "$1"; }
sni_property "$service" ToolTip | grep -qF "'Zelmar WAN connection check...'" ||
  fail "the tooltip is $(sni_property "$service" ToolTip)"
sni_property "$service" Status | grep -qF "'Active'" || fail "the status is $(sni_property "$service" Status)"

expect_picture UNKNOWN
mode connected
expect_picture ON
mode disconnected
expect_picture OFF
mode connected
expect_picture ON
[ -z "$(xembed_icon)" ] || fail "an XEmbed icon is up as well: $(xembed_icon)"

# A real left click: the host calls Activate, and the status window shows.
read -r x y w h <<<"$(icon_window)"
cx=$((x + w / 2))
cy=$((y + h / 2))
status_id() { xdotool search --onlyvisible --name '^Zelmar-Status$' 2>/dev/null | head -n1; }
shown() { [ -n "$(status_id)" ]; }
xdotool mousemove "$cx" "$cy" click 1
wait_for 10 shown || fail "the left click showed no status window"

# Hosts that ask the program to show its menu call ContextMenu with the pointer's place; so does
# the test. (Xfce's plugin never does: it draws the menu the item exports, see sni-menu-e2e.sh.)
menu_window() { windows_of zelmar-status | awk '$3 < 400 && $4 > 40 && $4 < 200' | head -n1; }
has_menu() { [ -n "$(menu_window)" ]; }
xdotool mousemove "$cx" "$cy"
sni_call "$service" ContextMenu "$cx" "$cy"
wait_for 10 has_menu || fail "ContextMenu opened no menu"
read -r mx my mw mh <<<"$(menu_window)"
# At the pointer, but not over the panel: the menu stays in the work area, which ends at the
# panel's lower edge.
read -r _ area_top _ _ <<<"$(work_area)"
top=$((cy > area_top ? cy : area_top))
[ $((mx + mw)) -eq "$cx" ] || fail "menu's right edge at $((mx + mw)), pointer at $cx"
[ "$my" -eq "$top" ] || fail "menu's top at $my, pointer at $cy, work area from $area_top"
# "&Close", the menu's last item.
xdotool mousemove $((mx + mw / 2)) $((my + mh - 8)) click 1
wait_for 10 eval '! kill -0 $app 2>/dev/null' || fail "the program did not end after &Close"
wait "$app" || fail "the program ended with status $?"
[ "$(wc -l <"$work/app/logfile.txt")" -eq 2 ] || fail "not two lines (the drop and &Close) in the log"
wait_for 10 eval '! our_items >/dev/null' || fail "the item stayed registered"
xdotool mousemove 0 300
wait_for 10 eval '! has_icon' || fail "the picture stayed in the panel"
echo "sni-e2e: passed"
