#!/usr/bin/env bash
# End to end on Linux: the real program on a virtual display with a window manager (openbox) and
# a tray host (trayer), started from another folder than its own, through the steps of
# program-scenario.sh. Here every window the window manager lists for the program carries both
# skip states; the tray host's restart is trayer ending and a new trayer starting, and a new
# host's announcement made again is that restart once more (no X tool here sends a tray's
# announcement alone, and a second trayer leaves the first one the tray).
# Usage: program-e2e.sh <zelmar-status> <router-sim> <folder of the .ico files>
set -euo pipefail
program=$1
routersim=$2
icons=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/display.sh"
need_tools xprop

address=127.90.1.1
work=$(mktemp -d)
trap 'stop_display; rm -rf "$work"' EXIT
export LC_ALL=C # the log's separators: "/" and ":"

start_display
tray_pid=${started_pids[-1]}
start_window_manager

# From the root folder: the log still goes beside the program.
start_app() {
  mkdir "$work/app"
  cp "$program" "$work/app/zelmar-status"
  (cd / && exec "$work/app/zelmar-status" "$address") >"$work/out" 2>&1 &
  app=$!
  started_pids+=($app)
}

icon_gone() { ! has_icon; }
one_icon() { icons_are 1; }
check_alone() {
  sleep 2
  [ "$(windows_of zelmar-status | wc -l)" -eq 1 ] ||
    fail "more than the tray icon is on screen: $(windows_of zelmar-status | tr '\n' ';')"
}
check_listing() {
  local id state
  for id in $(xprop -root _NET_CLIENT_LIST | grep -o '0x[0-9a-f]*'); do
    xprop -id "$id" WM_CLASS 2>/dev/null | grep -q '"zelmar-status"' || continue
    state=$(xprop -id "$id" _NET_WM_STATE)
    [[ $state == *_NET_WM_STATE_SKIP_TASKBAR* && $state == *_NET_WM_STATE_SKIP_PAGER* ]] ||
      fail "window $id ($(xprop -id "$id" WM_NAME)) is listed without the skip states: $state"
  done
}

dialog_id() { xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n1; }
dialog() { geometry_of "$(dialog_id)"; }
answer_dialog() { xdotool windowactivate --sync "$(dialog_id)" key Return; }
status_window() { geometry_of "$(xdotool search --onlyvisible --name '^Zelmar-Status$' 2>/dev/null | head -n1)"; }
# Below the status window's width, above the icon's height.
menu_window() { windows_of zelmar-status | awk '$3 < 400 && $4 > 40 && $4 < 200' | head -n1; }

tray_host_goes() { { kill "$tray_pid" && wait "$tray_pid"; } 2>/dev/null || true; }
tray_host_comes() {
  start_tray
  tray_pid=${started_pids[-1]}
}
tray_host_announces() {
  tray_host_goes
  tray_host_comes
}

source "$here/program-scenario.sh"
