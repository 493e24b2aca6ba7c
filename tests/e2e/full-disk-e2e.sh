#!/usr/bin/env bash
# End to end: the log on a disk that fills up. The program lies on a small file system of the
# test's own (a tmpfs in a private mount namespace), so its log does too; on a virtual display
# with a window manager (openbox) and a tray host (trayer), against router-sim on loopback
# addresses.
#   One program: the router drops while the disk is full. The picture goes to OFF, the error box
#   reports the line once, and under it, with the router back, the picture goes back to ON; a
#   second drop reports nothing more. Once the disk has room, the next poll writes both lines,
#   in order, each with its own period; the end adds the last.
#   Two programs for two routers share one log whose disk fills between their lines: the first
#   line gets in, the second gets in only in part and is taken back without cutting the first,
#   and follows whole once the disk has room.
# Usage: full-disk-e2e.sh <zelmar-status> <router-sim> <folder of the .ico files>
set -euo pipefail
if [ -z "${ZELMAR_PRIVATE_MOUNTS:-}" ]; then
  ZELMAR_PRIVATE_MOUNTS=1 exec unshare -m --propagation private bash "$0" "$@"
fi
program=$1
routersim=$2
icons=$3
source "$(dirname "$0")/display.sh"

work=$(mktemp -d)
disk=$work/disk
trap 'stop_display; umount "$disk" 2>/dev/null || true; rm -rf "$work"' EXIT
export LC_ALL=C # the log's separators: "/" and ":"
log=$disk/logfile.txt

fail() {
  echo "FAIL: $*" >&2
  for f in "$work"/out.*; do
    echo "--- $(basename "$f"):" >&2
    cat "$f" >&2
  done
  echo "--- the end of logfile.txt:" >&2
  tail -c 600 "$log" | cat -A >&2 || true
  exit 1
}

# A file system with room for the program and a little more; fill_disk takes that room,
# free_disk gives it back.
mkdir "$disk"
mount -t tmpfs -o "size=$(($(stat -c %s "$program") / 1024 + 256))k" zelmar-disk "$disk" ||
  fail "cannot mount a tmpfs (needs root or a user namespace of its own)"
cp "$program" "$disk/zelmar-status"
fill_disk() { cat /dev/zero >"$disk/filler" 2>/dev/null || true; }
free_disk() { rm -f "$disk/filler"; }

start_display
start_window_manager

# start <name> <address>: the program on the disk for that router; sets $app.
start() {
  (cd / && exec "$disk/zelmar-status" "$2") >"$work/out.$1" 2>&1 &
  app=$!
  started_pids+=($app)
}
# The error boxes on the screen, by the process that shows them, one a line.
boxes() {
  local id
  for id in $(xdotool search --onlyvisible --name '^Zelmar Connection Status$' 2>/dev/null); do
    xdotool getwindowpid "$id"
  done
}
boxes_are() { [ "$(boxes | wc -l)" -eq "$1" ]; }
lines() { if [ -e "$log" ]; then grep -c $'\r$' "$log"; else echo 0; fi; }
# The start and the end of a line, as seconds.
line='IP: ([0-9.]+) ([0-9/]{10} [0-9:]{8}) - ([0-9/]{10} [0-9:]{8}) = 0d [0-9:]{8}'
seconds() { date -d "$(echo "$1" | awk -F'[/ ]' '{print $3 "-" $2 "-" $1 " " $4}')" +%s; }

# --- one program ---
first=127.98.2.1
start_router_sim "$first" connected "$work/sim.$first"
start one "$first"
wait_for 10 has_icon || fail "no icon appeared in the tray"
expect_picture ON

fill_disk
router_mode "$first" disconnected
expect_picture OFF
wait_for 10 boxes_are 1 || fail "the failed line was not reported in an error box"
# The router comes back while the box is open: polling goes on under it.
router_mode "$first" connected
expect_picture ON
sleep 3
boxes_are 1 || fail "$(boxes | wc -l) error boxes: the failure was reported more than once"
xdotool windowactivate --sync "$(xdotool search --onlyvisible --name '^Zelmar Connection Status$' | head -n1)" key Return
wait_for 10 boxes_are 0 || fail "the error box did not close on Return"
router_mode "$first" disconnected
expect_picture OFF
router_mode "$first" connected
expect_picture ON
sleep 2
boxes_are 0 || fail "a second failure was reported before any line got in"
[ "$(lines)" -eq 0 ] || fail "a line got onto the full disk"

free_disk
wait_for 10 eval '[ "$(lines)" -ge 2 ]' || fail "the kept lines were not written once the disk had room"
sleep 2
[ "$(lines)" -eq 2 ] || fail "$(lines) lines after the disk got room, not 2"
previous_end=0
while IFS= read -r text; do
  [[ $text =~ ^$line$'\r'$ ]] || fail "a line is not as expected: $text"
  [ "${BASH_REMATCH[1]}" = "$first" ] || fail "a line names ${BASH_REMATCH[1]}"
  from=$(seconds "${BASH_REMATCH[2]}")
  to=$(seconds "${BASH_REMATCH[3]}")
  # A line that ran from an earlier period's start would count the outage as connected.
  ((from >= previous_end && to >= from)) || fail "the periods overlap or run backwards: $text"
  previous_end=$to
done <"$log"
kill -TERM "$app"
wait_for 10 eval '! kill -0 $app 2>/dev/null' || fail "SIGTERM did not end the program"
[ "$(lines)" -eq 3 ] || fail "the end did not add the running period's line"
stop_display
rm -f "$log"

# --- two programs, one log ---
start_display --no-tray
a=127.98.3.1
b=127.98.3.2
start_router_sim "$a" connected "$work/sim.$a"
start_router_sim "$b" connected "$work/sim.$b"
# The log's last page has room for one line and a part of another.
earlier=$(head -c $((4096 - 100)) /dev/zero | tr '\0' 'x')
printf '%s' "$earlier" >"$log"
start a "$a"
app_a=$app
start b "$b"
app_b=$app
for router in $a $b; do
  wait_for 10 eval '[ "$(router_requests $router)" -ge 2 ]' || fail "the program for $router does not poll"
done
sleep 1
fill_disk
router_mode "$a" disconnected
wait_for 10 eval '[ "$(lines)" -eq 1 ]' || fail "the first program's line did not get in"
# The log's lines after the earlier bytes, each with its CR.
new_line() { tail -c +$((${#earlier} + 1)) "$log" | sed -n "$1p"; }
line_a=$(new_line 1)
router_mode "$b" disconnected
wait_for 10 boxes_are 1 || fail "the second program did not report its line"
[ "$(boxes)" = "$app_b" ] || fail "the error box is not the second program's"
sleep 1
[ "$(cat "$log")" = "$earlier$line_a" ] || fail "taking back the second line cut the log"
free_disk
wait_for 10 eval '[ "$(lines)" -eq 2 ]' || fail "the second program's kept line was not written"
line_b=$(new_line 2)
[[ $line_a =~ ^$line$'\r'$ ]] && [ "${BASH_REMATCH[1]}" = "$a" ] ||
  fail "the first program's line is not as expected: $line_a"
[[ $line_b =~ ^$line$'\r'$ ]] && [ "${BASH_REMATCH[1]}" = "$b" ] ||
  fail "the second program's line is not as expected: $line_b"
kill -TERM "$app_a" "$app_b"
wait_for 10 eval '! kill -0 $app_a 2>/dev/null && ! kill -0 $app_b 2>/dev/null' ||
  fail "SIGTERM did not end the programs"
[ "$(lines)" -eq 2 ] || fail "the programs wrote more lines at their end"
echo "full-disk-e2e: passed"
