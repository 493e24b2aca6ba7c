#!/usr/bin/env bash
# End to end: the status window of the real program on a virtual display whose tray host (trayer,
# along the bottom edge) reserves its strip, so the window manager's (openbox) work area is smaller
# than the screen. A real left click on the tray icon shows the window in the work area's
# bottom-right corner, 588 x 187, titled "Zelmar-Status", kept out of the taskbar and the pager; a
# real drag on the title bar in many small steps moves it by exactly the total offset; a real click
# on the close button hides it; the next tray click puts it back in the corner.
# Usage: frame-e2e.sh <zelmar-status> <router-sim>
set -euo pipefail
program=$1
routersim=$2
source "$(dirname "$0")/display.sh"
need_tools xprop

address=127.91.1.1
work=$(mktemp -d)
trap 'stop_display; rm -rf "$work"' EXIT

start_display --size 1024x768 --tray-edge bottom --tray-height 30 --reserve-strip
start_window_manager
reserved() { [ "$(work_area)" = "0 0 1024 738" ]; }
wait_for 10 reserved || fail "the work area is '$(work_area)', not the screen less trayer's strip"
read -r ax ay aw ah <<<"$(work_area)"
echo "work area: $ax $ay $aw $ah (screen 1024 x 768)"

start_router_sim "$address" connected

start_program "$address"

wait_for 10 has_icon || fail "no icon appeared in the tray"

status_id() { xdotool search --onlyvisible --name '^Zelmar-Status$' 2>/dev/null | head -n1; }
shown() { [ -n "$(status_id)" ]; }
hidden() { [ -z "$(status_id)" ]; }
geometry() { geometry_of "$(status_id)"; }
at() { [ "$(geometry)" = "$*" ]; }

corner="$((ax + aw - 588)) $((ay + ah - 187)) 588 187"
tray_click() {
  local x y w h
  read -r x y w h <<<"$(icon_window)"
  xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
}

# A tray click shows the window in the work area's corner, named, and out of taskbar and pager.
tray_click
wait_for 10 shown || fail "the tray click showed no status window"
wait_for 5 at "$corner" || fail "the window is at '$(geometry)', not '$corner'"
echo "shown at: $(geometry)"
id=$(status_id)
[ "$(xdotool getwindowname "$id")" = "Zelmar-Status" ] || fail "title '$(xdotool getwindowname "$id")'"
xprop -id "$id" WM_NAME | grep -q '"Zelmar-Status"' || fail "WM_NAME: $(xprop -id "$id" WM_NAME)"
state=$(xprop -id "$id" _NET_WM_STATE)
[[ $state == *_NET_WM_STATE_SKIP_TASKBAR* && $state == *_NET_WM_STATE_SKIP_PAGER* ]] ||
  fail "the status window lacks the skip states: $state"

# A drag on the title bar (5..27 across, 5..182 down inside the window) in 40 small steps.
read -r wx wy _ _ <<<"$(geometry)"
px=$((wx + 16))
py=$((wy + 120))
dx=0
dy=0
xdotool mousemove "$px" "$py"
sleep 0.2
xdotool mousedown 1
for step in $(seq 40); do
  dx=$((dx - 7))
  dy=$((dy - (step % 3 == 0 ? 4 : 3)))
  xdotool mousemove $((px + dx)) $((py + dy))
  sleep 0.02
done
sleep 0.2
xdotool mouseup 1
moved="$((wx + dx)) $((wy + dy)) 588 187"
wait_for 5 at "$moved" || fail "dragged by $dx,$dy: the window is at '$(geometry)', not '$moved'"
echo "dragged by $dx,$dy to: $(geometry)"

# A tray click while it is shown leaves it where it was dragged.
tray_click
sleep 1
at "$moved" || fail "a tray click moved the shown window to '$(geometry)'"

# The close button at the top of the bar hides the window; polling and the icon go on.
read -r wx wy _ _ <<<"$(geometry)"
xdotool mousemove $((wx + 16)) $((wy + 17)) click 1
wait_for 5 hidden || fail "the close button did not hide the window"
has_icon || fail "the icon left the tray with the window"

# The next tray click puts it back in the corner.
tray_click
wait_for 10 shown || fail "the second tray click showed no status window"
wait_for 5 at "$corner" || fail "shown again at '$(geometry)', not '$corner'"
echo "frame-e2e: passed"
