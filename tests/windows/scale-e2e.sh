#!/usr/bin/env bash
# The program under Wine at 100 % and at 150 % (the display's DPI, LogPixels, at 96 and 144), in
# the Wine prefix that tests/windows/wine-tests.sh made, on a display of its own with room for
# the larger window, watching router-sim on a loopback address. At each scale a second start shows the running program's status window,
# which must be 588 x 187 pixels at 100 % and 1.5 times that (give or take a pixel) at 150 %, in
# the work area's bottom-right corner, with the close cross as drawn for that scale (never a
# stretched one), seven whole rows of values in fonts that grow with the scale, and the turned
# title on its maroon bar, by which it follows the pointer when dragged; and the address dialog
# grows with the scale as well. Saves the status
# windows as windows-status-window-100.png and -150.png into the folder ZELMAR_SCREENSHOTS
# names, when it is set.
# Usage: scale-e2e.sh <zelmar-status.exe> <router-sim> <folder of the close cross's .bmp files>
set -euo pipefail
exe=$1
routersim=$2
bitmaps=$3
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tests/e2e/display.sh"
[ -n "${WINEPREFIX:-}" ] ||
  { echo "FAIL: run it from tests/windows/wine-tests.sh (no Wine prefix)" >&2; exit 1; }
wine_run=$root/tests/windows/wine-run

address=127.104.2.1
work=$(mktemp -d)
set_dpi() {
  "$wine_run" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
}
cleanup() {
  set_dpi 96 || true
  wineserver -k 2>/dev/null || true
  stop_display
  rm -rf "$work"
}
trap cleanup EXIT

# Wine's sessions here start after this, so they all draw on this display.
start_display --size 1024x768 --no-tray
start_window_manager
start_router_sim "$address" connected
mode() { router_mode "$address" "$1"; }
mkdir "$work/app"
cp "$exe" "$work/app/zelmar-status.exe"
start() {
  (cd "$work/app" && exec "$wine_run" zelmar-status.exe "$address") >>"$work/out" 2>&1
}

# The ink (pure black) of a picture, in the smallest box around it, as text: X for ink, dots for
# the rest, one row a line.
ink_rows() {
  convert "$1" -fill white +opaque black -trim +repage "$work/ink.png"
  convert "$work/ink.png" -compress none pbm:- | tail -n +3 | tr -d ' \n' |
    fold -w "$(identify -format %w "$work/ink.png")" | tr '01' '.X'
}

# check <percent> <dpi>: one start at the scale; leaves its figures in $work/<percent>.*.
check() {
  local percent=$1 dpi=$2
  local s=$((dpi * 100 / 96))
  set_dpi "$dpi"
  # Wine reads the DPI when its session starts.
  wineserver -k 2>/dev/null || true
  wineserver -w
  wineserver -p
  mode connected
  start &
  local app=$!
  started_pids+=($app)
  local before
  before=$(router_requests)
  polled() {
    local now
    now=$(router_requests)
    [ "${now:-0}" -gt "${before:-0}" ]
  }
  # The first poll: the program's loop runs and it takes over later starts.
  wait_for 30 polled || fail "$percent %: the program never polled"
  start || fail "$percent %: the second start failed"
  status_window() { windows_of zelmar-status.exe | awk '$3 > 400' | head -n1; }
  wait_for 10 eval '[ -n "$(status_window)" ]' || fail "$percent %: a second start showed no status window"
  sleep 1  # painted
  read -r x y w h <<<"$(status_window)"
  echo "scale-e2e: $percent %: the status window at $x,$y, $w x $h"
  local want_w=$((588 * s / 100)) want_h=$((187 * s / 100))
  [ $((w - want_w)) -ge -1 ] && [ $((w - want_w)) -le 1 ] && [ $((h - want_h)) -ge -1 ] &&
    [ $((h - want_h)) -le 1 ] || fail "$percent %: the status window is $w x $h, not ${want_w} x ${want_h}"
  read -r ax ay aw ah <<<"$(work_area)"
  [ $((x + w)) -eq $((ax + aw)) ] && [ $((y + h)) -eq $((ay + ah)) ] ||
    fail "$percent %: the status window ($x $y $w $h) is not at the work area's corner ($ax $ay $aw $ah)"
  import -window root -crop "${w}x${h}+${x}+${y}" +repage "$work/$percent.png"

  # The close cross: its ink, pixel for pixel, is the one drawn for this scale.
  local cross=$bitmaps/BTN_CLOSE.bmp
  [ "$percent" -eq 100 ] || cross=$bitmaps/BTN_CLOSE_$percent.bmp
  convert "$work/$percent.png" -crop "$((32 * s / 100))x$((32 * s / 100))+0+0" +repage "$work/corner.png"
  local got
  got=$(ink_rows "$work/corner.png")
  [ "$got" = "$(ink_rows "$cross")" ] ||
    fail "$percent %: the close cross is not the one drawn for $percent %:"$'\n'"$got"

  # The values: seven lines of text, each whole, the last well above the bottom edge.
  local cw=$((w * 65 / 100))
  convert "$work/$percent.png" -crop "${cw}x${h}+$((w * 30 / 100))+0" +repage \
    -colorspace gray -threshold 50% -compress none pbm:- | tail -n +3 | tr -d ' \n' |
    fold -w "$cw" >"$work/$percent.rows"
  # A line of text: rows with ink, a gap of a few rows (below a comma's tail) still inside it.
  awk -v h="$h" -v s="$s" '
    !index($0, "1") { next }
    !n || NR - last[n] > 3 * s / 100 { n++; first[n] = NR }
    { last[n] = NR }
    END {
      if (n != 7) { print "lines of text: " n; exit 1 }
      for (i = 1; i <= n; i++) total += last[i] - first[i] + 1
      if (last[n] > h - 5 * s / 100) { print "the last line reaches the bottom edge"; exit 1 }
      print total / n
    }' "$work/$percent.rows" >"$work/$percent.line" ||
    fail "$percent %: the values are not seven whole lines: $(cat "$work/$percent.line")"

  # The turned title: a band of maroon along the left edge with white text in it that runs
  # upwards.
  convert "$work/$percent.png" -crop "$((30 * s / 100))x$((h - 40 * s / 100))+0+$((30 * s / 100))" \
    +repage "$work/title.png"
  local maroon iw ih
  maroon=$(convert "$work/title.png" -fuzz 10% -fill white -opaque '#800000' -fill black +opaque white \
    -format '%[fx:mean]' info:)
  awk -v m="$maroon" 'BEGIN {exit !(m > 0.3)}' || fail "$percent %: no maroon title band ($maroon)"
  read -r iw ih < <(convert "$work/title.png" -fuzz 20% -fill black +opaque white -trim \
    -format '%w %h\n' info:)
  [ "${ih:-0}" -gt $((3 * ${iw:-1})) ] || fail "$percent %: the title is not turned upright (${iw}x${ih})"

  # Dragged by its title bar, the window follows the pointer: 60 pixels right and 30 up.
  xdotool mousemove $((x + 12 * s / 100)) $((y + h / 2)) mousedown 1
  sleep 0.2
  for _ in 1 2 3; do
    xdotool mousemove_relative -- 20 -10
    sleep 0.2
  done
  xdotool mouseup 1
  dragged() {
    local nx ny
    read -r nx ny _ <<<"$(status_window)"
    [ $((nx - x - 60)) -ge -1 ] && [ $((nx - x - 60)) -le 1 ] && [ $((ny - y + 30)) -ge -1 ] &&
      [ $((ny - y + 30)) -le 1 ]
  }
  wait_for 5 dragged || fail "$percent %: dragged by 60,-30 from $x,$y, the window is at $(status_window)"

  # The router stops answering: the address dialog opens, and is measured; the Wine session
  # ends with the program and its dialog.
  mode closed
  dialog_id() { xdotool search --onlyvisible --name "^Can't sent request to url $address\$" 2>/dev/null | head -n1; }
  wait_for 15 eval '[ -n "$(dialog_id)" ]' || fail "$percent %: no address dialog"
  geometry_of "$(dialog_id)" | awk '{print $3, $4}' >"$work/$percent.dialog"
  wineserver -k 2>/dev/null || true
  wait "$app" 2>/dev/null || true
}

check 100 96
check 150 144

# What grows with the scale: the text's lines and the dialog, by about 1.5.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", b / a}'; }
grown() { awk -v r="$1" 'BEGIN {exit !(r >= 1.3 && r <= 1.7)}'; }
line=$(ratio "$(cat "$work/100.line")" "$(cat "$work/150.line")")
grown "$line" || fail "the lines of text grew by $line from 100 % to 150 %"
read -r dw100 dh100 <"$work/100.dialog"
read -r dw150 dh150 <"$work/150.dialog"
dw=$(ratio "$dw100" "$dw150")
dh=$(ratio "$dh100" "$dh150")
grown "$dw" && grown "$dh" || fail "the dialog grew from $dw100 x $dh100 to $dw150 x $dh150"
echo "scale-e2e: from 100 % to 150 % the lines of text grew by $line, the dialog by $dw x $dh"

if [ -n "${ZELMAR_SCREENSHOTS:-}" ]; then
  cp "$work/100.png" "$ZELMAR_SCREENSHOTS/windows-status-window-100.png"
  cp "$work/150.png" "$ZELMAR_SCREENSHOTS/windows-status-window-150.png"
  echo "scale-e2e: saved the status windows in $ZELMAR_SCREENSHOTS"
fi
echo "scale-e2e: passed"
