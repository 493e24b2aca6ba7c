#!/usr/bin/env bash
# Start-up time: from the launch until the icon is docked in the tray, for the bare Qt 6 tray
# program (the yardstick) and for zelmar-status watching router-sim, on the same virtual display
# with trayer. Each is started RUNS times (default 5, from the environment); prints the median
# and the slowest in milliseconds. Fails only when an icon never appears: the figures are for
# reading, not a timed assertion.
# Usage: startup-e2e.sh <bare_tray> <zelmar-status> <router-sim> <folder of the .ico files>
set -euo pipefail
bare=$1 program=$2 routersim=$3 icons=$4
runs=${RUNS:-5}
source "$(dirname "$0")/display.sh"

address=127.92.4.1
work=$(mktemp -d)
trap 'stop_display; rm -rf "$work"' EXIT
start_router_sim "$address" connected
start_display
cp "$program" "$work/zelmar-status" # its log goes beside it

# docked_after <class name> <program...>: milliseconds from the launch until its icon is docked.
docked_after() {
  local class=$1
  shift
  local start pid
  start=$(date +%s%N)
  # The yardstick ends when its standard input closes: keep it open until the kill.
  rm -f "$work/in" && mkfifo "$work/in"
  "$@" <"$work/in" >"$work/out" 2>&1 &
  pid=$!
  exec 7>"$work/in"
  docked() { [ -n "$(windows_of "$class" | awk '$3 <= 48 && $4 <= 48')" ]; }
  for _ in $(seq 200); do docked && break; sleep 0.02; done
  docked || { echo "FAIL: $class: no icon in the tray" >&2; cat "$work/out" >&2; exit 1; }
  echo $((($(date +%s%N) - start) / 1000000))
  exec 7>&-
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  sleep 0.3 # let the tray forget the icon
}

# summary <label>: reads one figure a line, prints the median and the slowest.
summary() {
  sort -n | awk -v label="$1" '{v[NR] = $1}
    END {if (NR) printf "%-14s start-up to a docked icon: median %4d ms, slowest %4d ms (%d runs)\n",
         label, v[int((NR + 1) / 2)], v[NR], NR}'
}

for _ in $(seq "$runs"); do docked_after bare_tray "$bare" "$icons/UNKNOWN.ico"; done | summary bare_tray
for _ in $(seq "$runs"); do docked_after zelmar-status "$work/zelmar-status" "$address"; done |
  summary zelmar-status
