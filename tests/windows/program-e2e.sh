#!/usr/bin/env bash
# End to end under Wine: zelmar-status.exe, copied into a scratch folder, on the display and in
# the Wine prefix that tests/windows/wine-tests.sh made (a tray host and a window manager run
# there), watching router-sim on a loopback address. Checks the pictures UNKNOWN, ON and OFF in
# the tray, the log line of a drop beside the .exe with CR LF, the address dialog when the
# router stops answering, the status window at the work
# area's corner with its turned title after a left click, and "&Close" from the tray menu: the
# running period's line, the icon gone, the program ended. Saves the status window and the tray
# as a picture when ZELMAR_SCREENSHOT names a file.
# Usage: program-e2e.sh <zelmar-status.exe> <router-sim> <folder of the .ico files>
set -euo pipefail
exe=$1
routersim=$2
icons=$3
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tests/e2e/display.sh"
[ -n "${WINEPREFIX:-}" ] && [ -n "${DISPLAY:-}" ] ||
  { echo "FAIL: run it from tests/windows/wine-tests.sh (no Wine prefix or display)" >&2; exit 1; }

address=127.104.1.1
work=$(mktemp -d)
trap 'for pid in "${started_pids[@]}"; do kill "$pid" 2>/dev/null || true; done; rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- program said:" >&2
  cat "$work/out" >&2 || true
  echo "--- logfile.txt:" >&2
  cat -A "$work/app/logfile.txt" >&2 || true
  echo "--- windows:" >&2
  windows_of zelmar-status.exe >&2 || true
  exit 1
}

start_router_sim "$address" empty
mode() { router_mode "$address" "$1"; }

mkdir "$work/app"
cp "$exe" "$work/app/zelmar-status.exe"
start_app() {
  (cd "$work/app" && exec "$root/tests/windows/wine-run" zelmar-status.exe "$address") >"$work/out" 2>&1 &
  app=$!
  started_pids+=($app)
}
# A Wine session of its own: the shell of the one the desktop tests used has been seen to draw
# none of the icons given to it after theirs.
wineserver -k 2>/dev/null || true
wineserver -p
start_app

# Wine names its windows' class after the program. Its shell (explorer.exe) docks the icon's
# window in the tray and draws the icon there at the small icon size, 16 x 16, in the middle:
# that square is where the picture is compared and clicked. The program's own visible windows
# are the menu and the status window.
icon_window() {
  windows_of explorer.exe | awk '$3 >= 16 && $3 <= 48 && $4 >= 16 && $4 <= 48 {
    print $1 + int(($3 - 16) / 2), $2 + int(($4 - 16) / 2), 16, 16; exit}'
}
has_icon() { [ -n "$(icon_window)" ]; }
icon_scaling=-sample
big_windows() { windows_of zelmar-status.exe; }

wait_for 30 has_icon || fail "no icon appeared in the tray"
# Wine's shell now and then draws none of the icons a program gives it, for as long as that
# program runs, and neither those of the programs started after it ("Error retrieving icon frame
# 0" in its debug output; seen most after the desktop tests' icons came and went). A shell started
# afresh with the prefix's server draws them in most starts. So a start whose icon stays blank
# is given up with the whole Wine session, up to twelve times.
for _ in $(seq 12); do
  wait_for 5 shows UNKNOWN && break
  echo "program-e2e: Wine's tray shows no picture; starting Wine's session and the program again"
  wineserver -k 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  wait_for 10 eval '! has_icon' || fail "the icon stayed in the tray"
  wineserver -p
  start_app
  wait_for 30 has_icon || fail "no icon appeared in the tray"
done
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
dialog_id() { xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n1; }
has_dialog() { [ -n "$(dialog_id)" ]; }
wait_for 15 has_dialog || fail "no dialog titled '$title'"
expect_picture UNKNOWN
mode connected
xdotool windowactivate --sync "$(dialog_id)" key Return
wait_for 10 eval '! has_dialog' || fail "the dialog did not close on Return"
expect_picture ON

# A left click: the status window at the work area's bottom-right corner.
read -r x y w h <<<"$(icon_window)"
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
status_window() { big_windows | head -n1; }
wait_for 10 eval '[ -n "$(status_window)" ]' || fail "the left click showed no status window"
read -r sx sy sw sh <<<"$(status_window)"
read -r ax ay aw ah <<<"$(work_area)"
[ $((sx + sw)) -eq $((ax + aw)) ] && [ $((sy + sh)) -eq $((ay + ah)) ] ||
  fail "the status window ($sx $sy $sw $sh) is not at the work area's corner ($ax $ay $aw $ah)"
# The turned title: a tall band of maroon along the window's left edge.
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

# "&Close" from the tray menu: the running period's line, the icon gone, the program ended.
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 3
menu_window() { big_windows | awk -v sw="$sw" -v sh="$sh" '!($3 == sw && $4 == sh)' | head -n1; }
wait_for 10 eval '[ -n "$(menu_window)" ]' || fail "the right click opened no menu"
read -r mx my mw mh <<<"$(menu_window)"
xdotool mousemove $((mx + mw / 2)) $((my + mh - 8)) click 1
wait_for 15 eval '! kill -0 $app 2>/dev/null' || fail "the program did not end after &Close"
wait "$app" || fail "the program ended with status $?"
wait_for 5 eval '! has_icon' || fail "the icon stayed in the tray"
[ "$(wc -l <"$work/app/logfile.txt")" -eq 2 ] || fail "not exactly two lines after &Close"
tail -n1 "$work/app/logfile.txt" | grep -Eqx "$line"$'\r' || fail "the closing line is not as expected"
echo "program-e2e: passed"
