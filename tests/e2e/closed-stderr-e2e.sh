#!/usr/bin/env bash
# End to end: the program's standard output and error go into a pipe that nobody reads any more,
# as with "zelmar-status ADDRESS 2>&1 | true". On a virtual display without a notification area,
# so that the program says so on standard error at once; the write fails, the program watches
# the router all the same, and SIGTERM writes the running period's line.
# Usage: closed-stderr-e2e.sh <zelmar-status> <router-sim>
set -euo pipefail
program=$1
routersim=$2
source "$(dirname "$0")/display.sh"

address=127.98.4.1
work=$(mktemp -d)
trap 'stop_display; rm -rf "$work"' EXIT
export LC_ALL=C # the log's separators: "/" and ":"

fail() {
  echo "FAIL: $*" >&2
  echo "--- logfile.txt:" >&2
  cat -A "$work/app/logfile.txt" >&2 || true
  exit 1
}

start_display --no-tray
start_router_sim "$address" connected

# A pipe whose reader has gone: opened for reading and writing for a moment, so that opening it
# for writing does not wait, then left with writers only.
mkfifo "$work/pipe"
exec 3<>"$work/pipe" 4>"$work/pipe"
exec 3<&-
mkdir "$work/app"
cp "$program" "$work/app/zelmar-status"
(cd / && exec "$work/app/zelmar-status" "$address") >&4 2>&4 &
app=$!
started_pids+=($app)
exec 4>&-

# Polls after the first find the period running.
wait_for 10 eval '[ "$(router_requests)" -ge 3 ]' || fail "the program does not poll the router"
kill -0 "$app" 2>/dev/null || fail "the program ended"
kill -TERM "$app"
wait_for 10 eval '! kill -0 $app 2>/dev/null' || fail "SIGTERM did not end the program"
status=0
wait "$app" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"
[ "$(wc -l <"$work/app/logfile.txt" 2>/dev/null)" = 1 ] || fail "not exactly one line in the log"
grep -Eqx 'IP: 127\.98\.4\.1 .* = 0d 00:00:[0-9]{2}'$'\r' "$work/app/logfile.txt" ||
  fail "the line is not as expected"
echo "closed-stderr-e2e: passed"
