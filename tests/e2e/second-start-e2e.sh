#!/usr/bin/env bash
# End to end: one program per router. While a program started without an address asks for one,
# a second start without an address ends. On a virtual display with a tray host, a program watches
# router-sim at one address, started with a toolkit option before the address. A second start
# for that address ends at once and the first program shows its status window; so does a start
# without an address. A start for another address runs beside it, with an icon of its own, and
# a second start for that address shows that program's window. The programs meet in a folder
# of the runtime folder that only the user can enter.
# Usage: second-start-e2e.sh <zelmar-status> <router-sim>
set -euo pipefail
program=$1
routersim=$2
source "$(dirname "$0")/display.sh"

first=127.96.1.1
other=127.96.1.2
work=$(mktemp -d)
trap 'stop_display; rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  for f in "$work"/out.*; do
    echo "--- $(basename "$f"):" >&2
    cat "$f" >&2
  done
  exit 1
}

start_display
start_window_manager
for address in $first $other; do
  start_router_sim "$address" connected "$work/sim.$address"
done

mkdir "$work/app" "$work/runtime"
chmod 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
cp "$program" "$work/app/zelmar-status"
app=$work/app/zelmar-status

running() { running_copies "$app"; }
status_windows_are() { [ "$(status_windows)" -eq "$1" ]; }

# start <name> <args...>: starts the program in the background, its output in $work/out.<name>.
start() {
  local name=$1
  shift
  (cd / && exec "$app" "$@") >"$work/out.$name" 2>&1 &
  started_pids+=($!)
  last=$!
}

# hands_over <name> <args...>: a start that must end at once, saying whose window it showed.
hands_over() {
  local name=$1
  start "$@"
  wait_for 10 bash -c "! kill -0 $last 2>/dev/null" || fail "the start '$*' did not end"
  wait "$last" || fail "the start '$*' ended with status $?"
  grep -q 'already running' "$work/out.$name" || fail "the start '$*' did not say it handed over"
}

# A program without an address asks for one; a start without an address meanwhile just ends.
dialogs() { windows_of zelmar-status | awk '$3 > 48 && $3 <= 400' | wc -l; }
dialogs_are() { [ "$(dialogs)" -eq "$1" ]; }
start asking
asking=$last
wait_for 10 dialogs_are 1 || fail "the program without an address does not ask for one"
hands_over no-address-while-asking
[ "$(running | wc -l)" -eq 1 ] && [ "$(dialogs)" -eq 1 ] ||
  fail "$(running | wc -l) programs and $(dialogs) dialogs after a second start without an address"
kill "$asking"
wait_for 10 eval '[ -z "$(running)" ]' || fail "the asking program did not end"
echo "a start without an address, while another asks for its address, ended"

start first -display "$DISPLAY" $first
wait_for 10 icons_are 1 || fail "no icon for $first"
[ "$(status_windows)" -eq 0 ] || fail "a status window is open before anyone asked"
[ "$(stat -c %a "$XDG_RUNTIME_DIR/zelmar-status")" = 700 ] ||
  fail "the rendezvous folder is open to others: $(stat -c %a "$XDG_RUNTIME_DIR/zelmar-status")"

hands_over second $first
wait_for 5 status_windows_are 1 || fail "the first program did not show its status window"
[ "$(running | wc -l)" -eq 1 ] || fail "$(running | wc -l) programs run for one router"
[ "$(icons)" -eq 1 ] || fail "$(icons) icons for one router"
echo "a second start for $first ended; the first program showed its status window"

hands_over no-address
[ "$(running | wc -l)" -eq 1 ] || fail "a start without an address kept running"
echo "a start without an address ended as well"

start other $other
wait_for 10 icons_are 2 || fail "no icon of its own for $other"
sleep 2
[ "$(running | wc -l)" -eq 2 ] || fail "the program for $other did not stay"
hands_over other-again $other
wait_for 5 status_windows_are 2 || fail "the program for $other did not show its window"
[ "$(running | wc -l)" -eq 2 ] || fail "$(running | wc -l) programs run for two routers"
echo "a start for $other runs beside it; a second start for $other showed that one's window"
