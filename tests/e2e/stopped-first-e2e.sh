#!/usr/bin/env bash
# End to end: one program per router, whatever the first program is doing. On a virtual display
# with a tray host, a program watches router-sim. Stopped (SIGSTOP), it cannot answer: a second
# start for its router ends within its deadline with exit 1, naming the stopped program's
# process, and never watches; once the first goes on, it is the only watcher, with one line per
# period, and it opens no window for the start that gave up. Twenty starts at once against the
# stopped program all end within their deadlines. SIGTERM, SIGINT and SIGHUP end a start that
# waits at once; one started with SIGTERM ignored keeps it ignored. In a runtime folder that
# others may enter (mode 1777), a start says so once, finds no program there, and the lock
# beside the log still keeps one watcher per router.
# Usage: stopped-first-e2e.sh <zelmar-status> <router-sim>
set -euo pipefail
program=$1
routersim=$2
source "$(dirname "$0")/display.sh"
export LC_ALL=C

router=127.97.1.1
work=$(mktemp -d)
first=
trap '[ -n "$first" ] && kill -CONT "$first" 2>/dev/null; stop_display; rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  for f in "$work"/out.*; do
    echo "--- $(basename "$f"):" >&2
    cat "$f" >&2
  done
  echo "--- logfile.txt:" >&2
  cat "$work/app/logfile.txt" >&2 || true
  exit 1
}

start_display
start_window_manager
start_router_sim $router connected "$work/sim"

mkdir "$work/app" "$work/runtime"
chmod 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
cp "$program" "$work/app/zelmar-status"
app=$work/app/zelmar-status

running() { running_copies "$app"; }
lines() { [ -f "$work/app/logfile.txt" ] && wc -l <"$work/app/logfile.txt" || echo 0; }
lines_are() { [ "$(lines)" -eq "$1" ]; }

# start <name> <args...>: the program in the background, its output in $work/out.<name>.
start() {
  local name=$1
  shift
  (cd / && exec "$app" "$@") >"$work/out.$name" 2>&1 &
  started_pids+=($!)
  last=$!
}

# ends_within <seconds> <pid>: the start ended within that time; its exit status in $status.
ends_within() {
  wait_for "$1" bash -c "! kill -0 $2 2>/dev/null" || return 1
  status=0
  wait "$2" || status=$?
}

start first $router
first=$last
wait_for 10 icons_are 1 || fail "no icon for $router"
wait_for 10 grep -q . "$work/app/.logfile.txt.$(id -u)."*.lock 2>/dev/null ||
  fail "the first program holds no lock beside its log"

kill -STOP "$first"
start second $router
# The deadline is 3 s; the rest is the start-up of a program on a busy machine.
ends_within 20 "$last" || fail "a start against the stopped program did not end"
[ "$status" -eq 1 ] || fail "the start against the stopped program ended with $status, not 1"
grep -q "process $first watches $router and did not answer" "$work/out.second" ||
  fail "the start did not name the stopped program's process $first"
echo "a start against the stopped program ended with 1, naming process $first"

# Twenty at once: none waits for ever in connect() behind a full queue, or behind a lock.
twenty=()
for i in $(seq 20); do
  start "many.$i" $router
  twenty+=("$last")
done
for pid in "${twenty[@]}"; do
  ends_within 60 "$pid" || fail "one of twenty starts against the stopped program did not end"
  [ "$status" -eq 1 ] || fail "one of twenty starts ended with $status, not 1"
done
echo "twenty starts against the stopped program all ended with 1"

# A start that waits ends at once by the signals that end the program; one it was started with
# ignored stays ignored, and that start ends by its deadline.
for signal in TERM INT HUP; do
  start "signal.$signal" $router
  sleep 1.5
  kill -"$signal" "$last"
  ends_within 1 "$last" || fail "SIG$signal did not end a waiting start at once"
  [ "$status" -eq $((128 + $(kill -l "$signal"))) ] ||
    fail "the start ended by SIG$signal with status $status"
done
(trap '' TERM && cd / && exec "$app" $router) >"$work/out.ignored" 2>&1 &
ignored=$!
started_pids+=($ignored)
sleep 1.5
kill -TERM "$ignored"
ends_within 20 "$ignored" || fail "the start with SIGTERM ignored did not end by its deadline"
[ "$status" -eq 1 ] || fail "the start with SIGTERM ignored ended with $status, not 1"
echo "SIGTERM, SIGINT and SIGHUP ended a waiting start at once; an ignored SIGTERM stayed ignored"

kill -CONT "$first"
[ "$(running)" = "$first" ] || fail "programs running for one router: $(running | tr '\n' ' ')"
sleep 2
[ "$(status_windows)" -eq 0 ] || fail "the first program opened its window for starts that gave up"
# One watcher: one line for one period.
router_mode $router disconnected
wait_for 10 lines_are 1 || fail "no line for the period"
sleep 3
lines_are 1 || fail "$(lines) lines for one period"
echo "once it went on, the first program was the only watcher: one line for one period"

# A runtime folder that others may enter, holding a program's socket: a start without an address
# is not handed to it, and says once why it runs without a rendezvous.
chmod 1777 "$work/runtime"
start shared-none
wait_for 10 eval '[ "$(running | wc -l)" -eq 2 ]' || fail "the start without an address ended"
# The program may be counted before it has said it.
wait_for 10 grep -q 'no rendezvous' "$work/out.shared-none"
[ "$(grep -c 'no rendezvous' "$work/out.shared-none")" -eq 1 ] ||
  fail "the start in a shared runtime folder did not say once that it runs without a rendezvous"
grep -q 'open to other users' "$work/out.shared-none" || fail "it did not say why"
kill "$(running | grep -v "^$first\$")"
# The lock beside the log holds all the same.
start shared-same $router
ends_within 20 "$last" || fail "a start in a shared runtime folder for a watched router did not end"
[ "$status" -eq 1 ] && grep -q "process $first watches $router already" "$work/out.shared-same" ||
  fail "a start in a shared runtime folder for a watched router was not refused ($status)"
[ "$(running)" = "$first" ] || fail "programs running for one router: $(running | tr '\n' ' ')"
echo "in a shared runtime folder a start ran without a rendezvous, and the lock beside the log held"
