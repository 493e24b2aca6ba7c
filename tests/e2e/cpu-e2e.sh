#!/usr/bin/env bash
# CPU per poll: the processor time zelmar-status spends while it watches router-sim, once a
# second, with its icon docked on a virtual display, read from the scheduler's count
# (/proc/PID/schedstat, nanoseconds) over POLL_SECONDS seconds (default 30) after five seconds of
# settling. Prints the figure; fails only when the program does not run: it is for reading, not
# a timed assertion.
# Usage: cpu-e2e.sh <zelmar-status> <router-sim>
set -euo pipefail
program=$1 routersim=$2
seconds=${POLL_SECONDS:-30}
source "$(dirname "$0")/display.sh"

address=127.92.5.1
work=$(mktemp -d)
trap 'stop_display; rm -rf "$work"' EXIT
start_router_sim "$address" connected
start_display
cp "$program" "$work/zelmar-status" # its log goes beside it
"$work/zelmar-status" "$address" >"$work/out" 2>&1 &
pid=$!
started_pids+=($pid)

ran() { awk '{print $1}' "/proc/$pid/schedstat"; }
sleep 5
before=$(ran) || { echo "FAIL: zelmar-status ended" >&2; cat "$work/out" >&2; exit 1; }
sleep "$seconds"
after=$(ran) || { echo "FAIL: zelmar-status ended" >&2; cat "$work/out" >&2; exit 1; }
echo "zelmar-status: $(((after - before) / 1000000)) ms of CPU in $seconds s of polling," \
  "$(((after - before) / 1000 / seconds)) us per poll"
