#!/usr/bin/env bash
# End to end under Wine: zelmar-status.exe, copied into a scratch folder, in the Wine prefix that
# tests/windows/wine-tests.sh made, watching router-sim on a loopback address. The program runs
# in a Wine session of its own, on a display of its own, inside Wine's desktop with Wine's
# shell: its taskbar draws the notification icons itself, where Wine's icons docked in an X
# tray stayed blank for whole starts now and then. Checks the pictures UNKNOWN, ON and OFF in
# the tray, the log line of a drop beside the .exe with CR LF, the address dialog when the
# router stops answering, the status window at the work area's corner with its turned title
# after a left click, the icon back with its picture after the shell lost it and a new taskbar
# announced itself (and only one after a second announcement), and "&Close" from the tray menu:
# the running period's line, the icon gone, the program ended. Saves the status window and the
# tray as a picture when ZELMAR_SCREENSHOT names a file.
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
width=800
height=600
work=$(mktemp -d)
trap 'stop_wine_shell; stop_display; rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- program said:" >&2
  cat "$work/out" >&2 || true
  echo "--- logfile.txt:" >&2
  cat -A "$work/app/logfile.txt" >&2 || true
  echo "--- the program's windows:" >&2
  probe windows ZelmarControl >&2 || true
  exit 1
}

start_wine_shell "$width" "$height"

start_router_sim "$address" empty
mode() { router_mode "$address" "$1"; }

mkdir "$work/app"
cp "$exe" "$work/app/zelmar-status.exe"
(cd "$work/app" && exec "$wine_run" zelmar-status.exe "$address") >"$work/out" 2>&1 &
app=$!
started_pids+=($app)

icons_held() { [ "$(probe icon-count)" -eq "$1" ]; }

wait_for 30 shows UNKNOWN || fail "the tray shows no UNKNOWN: $(distances $(icon_window) | tr '\n' ' ')"
expect_picture UNKNOWN
mode connected
expect_picture ON
[ ! -e "$work/app/logfile.txt" ] || fail "a line was written before any period ended"

mode disconnected
expect_picture OFF
line='IP: 127\.104\.1\.1 [0-9]{2}/[0-9]{2}/[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2} - [0-9]{2}/[0-9]{2}/[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2} = 0d 00:00:[0-9]{2}'
wait_for 5 test -s "$work/app/logfile.txt" || fail "no line after the drop"
[ "$(wc -l <"$work/app/logfile.txt")" -eq 1 ] || fail "not exactly one line after the drop"
grep -Eqx "$line"$'\r' "$work/app/logfile.txt" || fail "the line is not as expected (with CR LF)"

# The router stops answering: the address dialog opens with the error as its title, and
# nothing is watched while it asks. OK with the address as it is: polling goes on, and the
# router is back.
mode closed
title="Can't sent request to url $address"
dialog() { probe titled "$title" | head -n1; }
wait_for 15 eval '[ -n "$(dialog)" ]' || fail "no dialog titled '$title'"
expect_picture UNKNOWN
mode connected
read -r dx dy dw dh <<<"$(dialog)"
xdotool mousemove $((dx + dw / 2)) $((dy + 8)) click 1 sleep 0.2 key Return
wait_for 10 eval '[ -z "$(dialog)" ]' || fail "the dialog did not close on Return"
expect_picture ON

# A left click: the status window at the work area's bottom-right corner.
read -r x y w h <<<"$(icon_window)"
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
status_window() { probe windows ZelmarControl | head -n1; }
wait_for 10 eval '[ -n "$(status_window)" ]' || fail "the left click showed no status window"
read -r sx sy sw sh <<<"$(status_window)"
read -r ax ay aw ah <<<"$(probe work-area)"
[ $((sx + sw)) -eq $((ax + aw)) ] && [ $((sy + sh)) -eq $((ay + ah)) ] ||
  fail "the status window ($sx $sy $sw $sh) is not at the work area's corner ($ax $ay $aw $ah)"
# The turned title: below the close button, a band of maroon along the window's left edge with
# white text in it that runs upwards, so its ink is many times taller than wide.
sleep 1
import -window root -crop "30x$((sh - 40))+${sx}+$((sy + 30))" +repage "$work/title.png"
maroon=$(convert "$work/title.png" -fuzz 10% -fill white -opaque '#800000' -fill black +opaque white \
  -format '%[fx:mean]' info:)
awk -v m="$maroon" 'BEGIN {exit !(m > 0.3)}' || fail "no maroon title band along the left edge ($maroon)"
read -r iw ih < <(convert "$work/title.png" -fuzz 20% -fill black +opaque white -trim \
  -format '%w %h\n' info:)
[ "${ih:-0}" -gt $((3 * ${iw:-1})) ] || fail "the title's white text is not turned upright (${iw}x${ih})"
if [ -n "${ZELMAR_SCREENSHOT:-}" ]; then
  import -window root "$ZELMAR_SCREENSHOT"
  echo "program-e2e: saved $ZELMAR_SCREENSHOT"
fi

# The shell loses the icon, as when Explorer ends; a new taskbar announces itself, as a
# restarted Explorer does: the icon is back with its picture, and a second announcement while
# it is up leaves one icon.
probe lose-icon >/dev/null || fail "the shell did not drop exactly one icon of the program"
wait_for 10 no_picture 0 || fail "the icon stayed in the tray after the shell dropped it"
probe taskbar-created || fail "TaskbarCreated could not be broadcast"
expect_picture ON
icons_held 1 || fail "the shell holds $(probe icon-count) icons of the program, not one"
probe taskbar-created || fail "TaskbarCreated could not be broadcast"
expect_picture ON
no_picture 1 || fail "a second icon after a second TaskbarCreated"
icons_held 1 || fail "the shell holds $(probe icon-count) icons of the program, not one"

# "&Close" from the tray menu: the running period's line, the icon gone, the program ended.
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 3
menu_window() { probe windows '#32768' | head -n1; }
wait_for 10 eval '[ -n "$(menu_window)" ]' || fail "the right click opened no menu"
read -r mx my mw mh <<<"$(menu_window)"
xdotool mousemove $((mx + mw / 2)) $((my + mh - 8)) click 1
wait_for 15 eval '! kill -0 $app 2>/dev/null' || fail "the program did not end after &Close"
wait "$app" || fail "the program ended with status $?"
wait_for 5 no_picture 0 || fail "the icon stayed in the tray"
[ "$(wc -l <"$work/app/logfile.txt")" -eq 2 ] || fail "not exactly two lines after &Close"
tail -n1 "$work/app/logfile.txt" | grep -Eqx "$line"$'\r' || fail "the closing line is not as expected"
echo "program-e2e: passed"
