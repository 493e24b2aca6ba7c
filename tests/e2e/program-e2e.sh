#!/usr/bin/env bash
# End to end: the real program, copied into a scratch folder, on a virtual display with a window
# manager (openbox) and a tray host (trayer), watching router-sim on a loopback address. Checks
# that nothing but the tray icon shows after the start and that every window the window manager
# lists stays out of the taskbar and the pager; the pictures UNKNOWN, ON and OFF; the log line of
# a drop in logfile.txt beside the program; the address dialog when the router stops answering;
# and "&Close" from the real tray menu: the last line, the icon gone, the process ended.
# Usage: program-e2e.sh <zelmar-status> <router-sim> <folder of the .ico files>
set -euo pipefail
program=$1
routersim=$2
icons=$3
source "$(dirname "$0")/display.sh"
need_tools xprop

address=127.90.1.1
work=$(mktemp -d)
trap 'stop_display; rm -rf "$work"' EXIT
export LC_ALL=C  # the log's separators: "/" and ":"

fail() {
  echo "FAIL: $*" >&2
  echo "--- program said:" >&2
  cat "$work/out" >&2 || true
  echo "--- logfile.txt:" >&2
  cat -A "$work/app/logfile.txt" >&2 || true
  exit 1
}

start_display
start_window_manager

start_router_sim "$address" empty
mode() { router_mode "$address" "$1"; }

mkdir "$work/app"
cp "$program" "$work/app/zelmar-status"
(cd / && exec "$work/app/zelmar-status" "$address") >"$work/out" 2>&1 &
app=$!
started_pids+=($app)

# The icon's window in the panel: the program's only small visible window.
icon_window() { windows_of zelmar-status | awk '$3 <= 48 && $4 <= 48' | head -n1; }
has_icon() { [ -n "$(icon_window)" ]; }
menu_window() { windows_of zelmar-status | awk '$4 > 40' | head -n1; }
has_menu() { [ -n "$(menu_window)" ]; }

# Every window the window manager lists for the program carries both skip states.
check_listed_windows() {
  local id state
  for id in $(xprop -root _NET_CLIENT_LIST | grep -o '0x[0-9a-f]*'); do
    xprop -id "$id" WM_CLASS 2>/dev/null | grep -q '"zelmar-status"' || continue
    state=$(xprop -id "$id" _NET_WM_STATE)
    [[ $state == *_NET_WM_STATE_SKIP_TASKBAR* && $state == *_NET_WM_STATE_SKIP_PAGER* ]] ||
      fail "window $id ($(xprop -id "$id" WM_NAME)) is listed without the skip states: $state"
  done
}

# The router answers with an empty page: the state stays unknown.
wait_for 10 has_icon || fail "no icon appeared in the tray"
expect_picture UNKNOWN
sleep 2
[ "$(windows_of zelmar-status | wc -l)" -eq 1 ] ||
  fail "more than the tray icon is on screen: $(windows_of zelmar-status | tr '\n' ';')"
check_listed_windows

mode connected
expect_picture ON
[ ! -e "$work/app/logfile.txt" ] || fail "a line was written before any period ended"

mode disconnected
expect_picture OFF
line='IP: 127\.90\.1\.1 [0-9]{2}/[0-9]{2}/[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2} - [0-9]{2}/[0-9]{2}/[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2} = 0d 00:00:[0-9]{2}'
wait_for 5 test -s "$work/app/logfile.txt" || fail "no line after the drop"
[ "$(wc -l <"$work/app/logfile.txt")" -eq 1 ] || fail "not exactly one line after the drop"
grep -Eqx "$line"$'\r' "$work/app/logfile.txt" || fail "the line is not as expected"

# The router stops answering: the address dialog opens with the error as its title.
mode closed
title="Can't sent request to url $address"
dialog_id() { xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n1; }
has_dialog() { [ -n "$(dialog_id)" ]; }
wait_for 10 has_dialog || fail "no dialog titled '$title'"
check_listed_windows
expect_picture UNKNOWN  # nothing is watched while the dialog asks

# OK with the address as it is: polling goes on, and the router is back.
mode connected
xdotool windowactivate --sync "$(dialog_id)" key Return
wait_for 10 eval '! has_dialog' || fail "the dialog did not close on Return"
expect_picture ON

# "&Close" from the tray menu: the running period's line, the icon gone, the program ended.
sleep 1
read -r x y w h <<<"$(icon_window)"
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 3
wait_for 10 has_menu || fail "the right click opened no menu"
read -r mx my mw mh <<<"$(menu_window)"
xdotool mousemove $((mx + mw / 2)) $((my + mh - 8)) click 1
wait_for 10 eval '! kill -0 $app 2>/dev/null' || fail "the program did not end after &Close"
wait "$app" || fail "the program ended with status $?"
wait_for 5 eval '! has_icon' || fail "the icon stayed in the tray"
[ "$(wc -l <"$work/app/logfile.txt")" -eq 2 ] || fail "not exactly two lines after &Close"
tail -n1 "$work/app/logfile.txt" | grep -Eqx "$line"$'\r' || fail "the closing line is not as expected"
echo "program-e2e: passed"
