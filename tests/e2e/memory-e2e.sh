#!/usr/bin/env bash
# Resident memory of a bare Qt 6 program showing one QSystemTrayIcon (the yardstick), of the tray
# probe (TTrayIcon from a window description) and of zelmar-status polling router-sim, each with
# its icon docked on the same virtual display with trayer and measured the same way (VmRSS and Pss
# from /proc, five seconds after the icon appeared). Fails when zelmar-status takes more than 1.25
# times the yardstick's VmRSS.
# Usage: memory-e2e.sh <bare_tray> <tray_probe> <zelmar-status> <router-sim> <folder of the .ico files>
set -euo pipefail
bare=$1 probe=$2 program=$3 routersim=$4 icons=$5
source "$(dirname "$0")/display.sh"

address=127.92.1.1
work=$(mktemp -d)
trap 'stop_display; rm -rf "$work"' EXIT
start_router_sim "$address" connected
start_display

# measure <label> <class name> <program...>: starts it, waits for its icon in the tray, prints
# "<label> <VmRSS> <Pss>" in KiB, and ends it by closing its standard input or killing it.
measure() {
  local label=$1 class=$2
  shift 2
  mkfifo "$work/in-$class"
  "$@" <"$work/in-$class" >"$work/out-$class" 2>&1 &
  local pid=$!
  exec 7>"$work/in-$class"
  docked() { [ -n "$(windows_of "$class" | awk '$3 <= 48 && $4 <= 48')" ]; }
  wait_for 20 docked || { echo "FAIL: $label: no icon in the tray" >&2; exit 1; }
  sleep 5 # let start-up settle; zelmar-status polls five times meanwhile
  echo "$label" "$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")" \
    "$(awk '/^Pss:/ {print $2}' "/proc/$pid/smaps_rollup")"
  exec 7>&-
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

{
  measure bare_tray bare_tray "$bare" "$icons/UNKNOWN.ico"
  measure tray_probe tray_probe "$probe"
  cp "$program" "$work/zelmar-status" # its log goes beside it
  measure zelmar-status zelmar-status "$work/zelmar-status" "$address"
} >"$work/figures"

awk 'NR == 1 {base = $2}
     {ratio = $2 / base
      printf "%-14s VmRSS %6d KiB   Pss %6d KiB   %.2f x the bare tray program\n", $1, $2, $3, ratio}
     $1 == "zelmar-status" && ratio > 1.25 {over = 1}
     END {if (over) {print "FAIL: zelmar-status takes more than 1.25 times the bare tray program"; exit 1}}' \
  "$work/figures"
