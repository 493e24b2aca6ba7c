#!/usr/bin/env bash
# End to end: the program while the router hangs, under its dialogs, and when the session ends
# it; on a virtual display with a window manager (openbox) and a tray host (trayer), against
# router-sim on a loopback address. In the middle of a hang a real click on the tray icon shows
# the status window at once (the delay is printed), and "&Close" from the tray menu writes the
# running period's line and ends the program long before the request's time-out; a click on the
# icon under the address dialog shows the status window; SIGTERM while connected writes the line
# and ends the program with status 0, so does SIGINT, and so does the display going away; a
# program started with SIGTERM ignored keeps running on it.
# Usage: wait-e2e.sh <zelmar-status> <router-sim> <folder of the .ico files>
set -euo pipefail
program=$1
routersim=$2
icons=$3
source "$(dirname "$0")/display.sh"

address=127.90.2.1
work=$(mktemp -d)
trap 'stop_display; rm -rf "$work"' EXIT
export LC_ALL=C # the log's separators: "/" and ":"

dir=
fail() {
  echo "FAIL: $*" >&2
  if [ -n "$dir" ]; then
    echo "--- program said:" >&2
    cat "$dir/out" >&2 || true
    echo "--- logfile.txt:" >&2
    cat -A "$dir/logfile.txt" >&2 || true
  fi
  exit 1
}

start_display
start_window_manager

start_router_sim "$address" connected
mode() { router_mode "$address" "$1"; }

# start <name> [ignore]: a copy of the program in a folder of its own (its log goes there),
# watching the router; with "ignore" it starts with SIGTERM ignored. Sets $dir and $app.
start() {
  dir=$work/$1
  mkdir "$dir"
  cp "$program" "$dir/zelmar-status"
  if [ "${2:-}" = ignore ]; then
    (cd / && trap '' TERM && exec "$dir/zelmar-status" "$address") >"$dir/out" 2>&1 &
  else
    (cd / && exec "$dir/zelmar-status" "$address") >"$dir/out" 2>&1 &
  fi
  app=$!
  started_pids+=($app)
  wait_for 10 has_icon || fail "no icon appeared in the tray"
}

# The program's windows by their size: the icon in the panel, the status window, the menu.
has_status_window() { [ -n "$(windows_of zelmar-status | awk '$3 == 588')" ]; }
menu_window() { windows_of zelmar-status | awk '$3 < 400 && $4 > 40' | head -n1; }
has_menu() { [ -n "$(menu_window)" ]; }
click_icon() { # <button>
  local x y w h
  read -r x y w h <<<"$(icon_window)"
  xdotool mousemove $((x + w / 2)) $((y + h / 2)) click "$1"
}
choose_close() {
  local x y w h
  click_icon 3
  wait_for 10 has_menu || fail "the right click opened no menu"
  read -r x y w h <<<"$(menu_window)"
  xdotool mousemove $((x + w / 2)) $((y + h - 8)) click 1
}
# ended_with_one_line: the program has ended with status 0, its icon gone, one line in its log.
ended_with_one_line() {
  local status=0
  wait_for 10 eval '! kill -0 $app 2>/dev/null' || fail "the program did not end"
  wait "$app" || status=$?
  [ "$status" -eq 0 ] || fail "the program ended with status $status"
  [ "$(wc -l <"$dir/logfile.txt")" -eq 1 ] || fail "not exactly one line in the log"
  grep -Eqx "$line"$'\r' "$dir/logfile.txt" || fail "the line is not as expected"
}
line='IP: 127\.90\.2\.1 [0-9]{2}/[0-9]{2}/[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2} - [0-9]{2}/[0-9]{2}/[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2} = 0d 00:00:[0-9]{2}'

# The router hangs while connected: the program waits for it and answers all the same.
start hang
expect_picture ON
mode hang
# The program waits in the hang once the router has seen no new request for longer than a poll
# period: polls come a second after the previous one ended.
asked=$(router_requests)
hang_start=$(date +%s%N)
quiet=0
for _ in $(seq 100); do
  sleep 0.1
  count=$(router_requests)
  if [ "$count" != "$asked" ]; then
    asked=$count
    hang_start=$(date +%s%N)
    quiet=0
  elif ((++quiet == 15)); then
    break
  fi
done
((quiet == 15)) || fail "the program did not settle into the hang"
clicked=$(date +%s%N)
click_icon 1
wait_for 12 has_status_window || fail "the status window did not show while the router hung"
shown=$(date +%s%N)
echo "wait-e2e: the status window showed $(((shown - clicked) / 1000000)) ms after a click on the" \
  "tray icon, $(((clicked - hang_start) / 1000000)) ms into the hang"
[ "$(router_requests)" -eq "$asked" ] || fail "the router was asked again during the hang"
choose_close
ended_with_one_line
# The request's time-out is 15 s: the program did not wait for it.
(($(date +%s%N) - hang_start < 14 * 1000000000)) || fail "the program ended only at the time-out"
mode connected

# A click on the icon under the address dialog of a router that stopped answering.
start dialog
mode closed
title="Can't sent request to url $address"
wait_for 10 eval '[ -n "$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null)" ]' ||
  fail "no dialog titled '$title'"
has_status_window && fail "the status window showed before the click"
click_icon 1
wait_for 5 has_status_window || fail "a click on the icon under the dialog showed no status window"
kill -TERM "$app"
wait_for 10 eval '! kill -0 $app 2>/dev/null' || fail "SIGTERM did not end the program"
status=0
wait "$app" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"
mode connected

# SIGTERM while connected.
start term
expect_picture ON
kill -TERM "$app"
ended_with_one_line
wait_for 5 eval '! has_icon' || fail "the icon stayed in the tray"

# Started with SIGTERM ignored (as nohup does with SIGHUP): it keeps running; SIGINT ends it.
start ignored ignore
expect_picture ON
kill -TERM "$app"
sleep 2
kill -0 "$app" 2>/dev/null || fail "the program ended on a SIGTERM it was started to ignore"
[ ! -e "$dir/logfile.txt" ] || fail "a line was written for an ignored SIGTERM"
kill -INT "$app"
ended_with_one_line

# The display goes away, and with it the tray and the window manager.
start display
expect_picture ON
kill "${started_pids[0]}" # Xvfb
ended_with_one_line
echo "wait-e2e: passed"
