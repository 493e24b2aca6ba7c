#!/usr/bin/env bash
# End to end: "Router IP address..." cancelled while the router is watched, on a virtual display
# with a window manager (openbox) and a tray host (trayer), against router-sim on a loopback
# address. Cancel while connected ends the period at once, with its line, shows the unknown
# picture and stops polling; confirming an address resumes it. Cancel while a request to a slow
# router is on its way does the same, and the page that comes afterwards changes nothing: no
# picture, no line, no further request.
# Usage: cancel-e2e.sh <zelmar-status> <router-sim> <folder of the .ico files>
set -euo pipefail
program=$1
routersim=$2
icons=$3
source "$(dirname "$0")/display.sh"

address=127.98.1.1
slow_seconds=8
work=$(mktemp -d)
trap 'stop_display; rm -rf "$work"' EXIT
export LC_ALL=C # the log's separators: "/" and ":"

start_display
start_window_manager
start_router_sim "$address" connected "$work/sim" --slow-seconds "$slow_seconds"
mode() { router_mode "$address" "$1"; }

start_program "$address"
menu_window() { windows_of zelmar-status | awk '$3 < 400 && $4 > 40' | head -n1; }
has_menu() { [ -n "$(menu_window)" ]; }
title='Please enter router ip address'
dialog_id() { xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n1; }
has_dialog() { [ -n "$(dialog_id)" ]; }

# "Router IP address...", the menu's second item, chosen with the keyboard.
open_address_dialog() {
  local x y w h
  read -r x y w h <<<"$(icon_window)"
  xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 3
  wait_for 10 has_menu || fail "the right click opened no menu"
  xdotool key Down Down Return
  wait_for 10 has_dialog || fail "no dialog titled '$title'"
}
# answer_dialog <key>: Escape cancels, Return confirms the address as it is.
answer_dialog() {
  xdotool windowactivate --sync "$(dialog_id)" key "$1"
  wait_for 10 eval '! has_dialog' || fail "the dialog did not close on $1"
}
lines() { if [ -e "$work/app/logfile.txt" ]; then wc -l <"$work/app/logfile.txt"; else echo 0; fi; }
line='IP: 127\.98\.1\.1 [0-9]{2}/[0-9]{2}/[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2} - [0-9]{2}/[0-9]{2}/[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2} = 0d 00:00:[0-9]{2}'
# ended_with <n>: the log holds n well-formed lines, the last written at once.
ended_with() {
  want=$1
  wait_for 5 eval '[ "$(lines)" -ge "$want" ]' || fail "no line for the period that Cancel ended"
  [ "$(lines)" -eq "$1" ] || fail "$(lines) lines in the log, not $1"
  tail -n1 "$work/app/logfile.txt" | grep -Eqx "$line"$'\r' || fail "the line is not as expected"
}
# polling_stays_off: no request reaches the router for a few seconds.
polling_stays_off() {
  local before
  before=$(router_requests)
  sleep 3
  [ "$(router_requests)" -eq "$before" ] || fail "the router was asked $(($(router_requests) - before)) times after Cancel"
}

wait_for 10 has_icon || fail "no icon appeared in the tray"
expect_picture ON

# Cancel while connected: the period ends now, with its line, and nothing is watched.
open_address_dialog
answer_dialog Escape
expect_picture UNKNOWN
ended_with 1
polling_stays_off

# Confirming the address watches the router again.
open_address_dialog
answer_dialog Return
expect_picture ON

# Cancel while a request to a slow router is on its way: the dialog opens in the wait.
mode slow
asked=$(router_requests)
wait_for 10 eval '[ "$(router_requests)" -gt "$asked" ]' || fail "no request came to the slow router"
sent=$(date +%s)
open_address_dialog
answer_dialog Escape
(($(date +%s) - sent < slow_seconds - 1)) ||
  fail "Cancel came too late to meet the request on its way; the test proves nothing"
expect_picture UNKNOWN
ended_with 2
asked=$(router_requests)
# The page comes; it sets no state and writes nothing.
sleep "$slow_seconds"
shows UNKNOWN || fail "the page that came after Cancel changed the picture"
[ "$(lines)" -eq 2 ] || fail "the page that came after Cancel wrote a line"
[ "$(router_requests)" -eq "$asked" ] || fail "the router was asked again after Cancel"

kill -TERM "$app"
wait_for 10 eval '! kill -0 $app 2>/dev/null' || fail "SIGTERM did not end the program"
[ "$(lines)" -eq 2 ] || fail "the end wrote a line though nothing was watched"
echo "cancel-e2e: passed"
