#!/usr/bin/env bash
# End to end: the program's menu in a StatusNotifierItem host that draws the menu itself. Xfce's
# panel never asks the program to pop its menu up: on a right click its notification-area plugin
# shows the menu the item exports over D-Bus (com.canonical.dbusmenu). Checks the layout the host
# reads (the program's items, access keys in the interface's form), a real right click on the
# icon opening that menu in the panel, and "&Close" chosen there with a real click ending the
# program with its line in the log.
# Usage: sni-menu-e2e.sh <zelmar-status> <router-sim> <folder of the .ico files>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/display.sh"
source "$here/sni-host.sh"
in_private_session "$here/$(basename "$0")" "$@"
program=$1
routersim=$2
icons=$3

address=127.96.10.1
work=$(mktemp -d)
trap 'stop_display; rm -rf "$work"' EXIT
export LC_ALL=C

start_with_sni_host "$address" connected
expect_picture ON

# The menu as the host reads it: the labels and separators of the top level, in order.
menu_path=$(sni_property "$service" Menu | grep -o "'/[^']*'" | tr -d "'")
[ -n "$menu_path" ] && [ "$menu_path" != /NO_DBUSMENU ] || fail "the item names no menu"
entries() {
  gdbus call --session -d "$service" -o "$menu_path" -m com.canonical.dbusmenu.GetLayout -- 0 -1 '[]' |
    grep -o "'label': <'[^']*'>\|'type': <'separator'>" | sed "s/'label': <'\(.*\)'>/\1/; s/'type'.*/-/" |
    paste -sd '|'
}
read_entries=$(entries) || fail "the host cannot read the menu"
[ "$read_entries" = "_Informations...|Router IP address...|-|_Close" ] ||
  fail "the menu the host reads is: $read_entries"
echo "menu: $read_entries"

# A real right click on the icon: the plugin (a process of the panel's, "wrapper-2.0") shows the
# menu, a window of its own below the panel.
read -r x y w h <<<"$(icon_window)"
menu_window() { windows_of wrapper-2.0 | awk -v top=$((y + h)) '$2 >= top && $4 > 60' | head -n1; }
has_menu() { [ -n "$(menu_window)" ]; }
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 3
wait_for 10 has_menu || fail "the right click opened no menu"
read -r mx my mw mh <<<"$(menu_window)"
echo "menu in the panel at $mx,$my, ${mw}x$mh"
import -window root -crop "${mw}x${mh}+$mx+$my" +repage "$work/menu.png"

# "&Close", the menu's last item (about 25 pixels high, above the menu's lower rim).
xdotool mousemove $((mx + mw / 2)) $((my + mh - 16)) click 1
wait_for 10 eval '! kill -0 $app 2>/dev/null' || fail "the program did not end after &Close"
wait "$app" || fail "the program ended with status $?"
# The connected period, ended by &Close, is the log's one line.
[ "$(wc -l <"$work/app/logfile.txt")" -eq 1 ] && grep -q "^IP: $address " "$work/app/logfile.txt" ||
  fail "the log is not the one line of &Close: $(cat "$work/app/logfile.txt")"
wait_for 10 eval '! our_items >/dev/null' || fail "the item stayed registered"
echo "sni-menu-e2e: passed"
