#!/usr/bin/env bash
# End to end under Wine: zelmar-status.exe in the Wine prefix that tests/windows/wine-tests.sh
# made, through the steps of tests/e2e/program-scenario.sh. The program runs in a Wine session of
# its own, on a display of its own, inside Wine's desktop with Wine's shell
# (tests/windows/wine-shell.sh): its taskbar draws the notification icons itself, where Wine's
# icons docked in an X tray stayed blank for whole starts now and then. desktop-probe.exe finds
# the windows there. The tray host's restart is Explorer's as the program sees it: the shell
# drops the icon, and a new taskbar announces itself (TaskbarCreated), twice.
# Usage: program-e2e.sh <zelmar-status.exe> <router-sim> <folder of the .ico files>
set -euo pipefail
exe=$1
routersim=$2
icons=$3
root=$(cd "$(dirname "$0")/../.." && pwd)
wine_run=$root/tests/windows/wine-run
source "$root/tests/e2e/display.sh"
source "$root/tests/windows/wine-shell.sh"
[ -n "${WINEPREFIX:-}" ] ||
  { echo "FAIL: run it from tests/windows/wine-tests.sh (no Wine prefix)" >&2; exit 1; }

address=127.104.1.1
work=$(mktemp -d)
trap 'stop_wine_shell; stop_display; rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- program said:" >&2
  cat "$work/out" >&2 || true
  echo "--- logfile.txt:" >&2
  cat -A "$work/app/logfile.txt" >&2 || true
  echo "--- zelmar-status-journal.csv:" >&2
  cat -A "$work/app/zelmar-status-journal.csv" >&2 || true
  echo "--- the program's windows:" >&2
  probe windows ZelmarControl >&2 || true
  exit 1
}

start_wine_shell 800 600

start_app() {
  mkdir "$work/app"
  cp "$exe" "$work/app/zelmar-status.exe"
  (cd "$work/app" && exec "$wine_run" zelmar-status.exe "$address") >"$work/out" 2>&1 &
  app=$!
  started_pids+=($app)
}

# The taskbar's first place always has a square: whether an icon is in it, its picture tells.
icon_gone() { no_picture 0; }
one_icon() { no_picture 1 && [ "$(probe icon-count)" -eq 1 ]; }
check_alone() {
  sleep 2
  [ -z "$(probe windows ZelmarControl)$(dialog)" ] || fail "more than the tray icon is on screen"
}
# Wine's desktop has no window manager whose taskbar states X tools could read; the status
# window's style that keeps it out of the taskbar is Win32ControlSurface_test's to check.
check_listing() { :; }

dialog() { probe titled "$title" | head -n1; }
# A click on its title gives it the keyboard: X tools cannot activate a window in Wine's desktop.
answer_dialog() {
  local dx dy dw dh
  read -r dx dy dw dh <<<"$(dialog)"
  xdotool mousemove $((dx + dw / 2)) $((dy + 8)) click 1 sleep 0.2 key Return
}
status_window() { probe windows ZelmarControl | head -n1; }
work_area() { probe work-area; }
menu_window() { probe windows '#32768' | head -n1; }

tray_host_goes() { probe lose-icon >/dev/null || fail "the shell did not drop exactly one icon of the program"; }
tray_host_comes() { probe taskbar-created || fail "TaskbarCreated could not be broadcast"; }
tray_host_announces() { tray_host_comes; }

source "$root/tests/e2e/program-scenario.sh"
