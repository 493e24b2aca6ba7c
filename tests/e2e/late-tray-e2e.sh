#!/usr/bin/env bash
# End to end: the real program started on a display with no notification area at all keeps
# running and says once on standard error that it waits for one. A tray host comes 3 s later:
#   xembed  trayer, an XEmbed tray: the icon docks there and shows ON.
#   sni     Xfce's panel with its notification-area plugin, on the test's own session bus: the
#           program registers its item with the watcher (read on D-Bus) and shows ON in the
#           panel, with no XEmbed icon besides, though the plugin is an XEmbed tray as well.
#           Then the panel goes and trayer comes: the icon is handed back to an XEmbed tray.
# Usage: late-tray-e2e.sh xembed|sni <zelmar-status> <router-sim> <folder of the .ico files>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/display.sh"
source "$here/sni-host.sh"
kind=$1
[ "$kind" = sni ] && in_private_session "$here/$(basename "$0")" "$@"
program=$2
routersim=$3
icons=$4

address=127.92.2.1
[ "$kind" = sni ] && address=127.92.3.1
work=$(mktemp -d)
trap 'stop_display; rm -rf "$work"' EXIT
waiting='waiting for a notification area'

fail() {
  echo "FAIL: $*" >&2
  echo "--- program said:" >&2
  cat "$work/out" "$work/err" >&2 || true
  exit 1
}

start_display --no-tray

start_router_sim "$address" connected

mkdir "$work/app"
cp "$program" "$work/app/zelmar-status"
(cd "$work/app" && exec ./zelmar-status "$address") >"$work/out" 2>"$work/err" &
app=$!
started_pids+=($app)
wait_for 10 grep -q "$waiting" "$work/err" || fail "the program did not say it waits for a notification area"

sleep 3
kill -0 "$app" 2>/dev/null || fail "the program ended without a notification area"
case $kind in
  xembed)
    start_tray
    icon_window() { xembed_icon; }
    ;;
  sni)
    start_sni_host
    icon_window() { sni_icon_window; }
    ;;
  *) fail "unknown kind of tray: $kind" ;;
esac
host_up=$(date +%s%N)
if [ "$kind" = sni ]; then
  wait_for 20 our_items >/dev/null || fail "no item of the program's registered; the watcher has: $(sni_items | tr '\n' ' ')"
fi
wait_for 20 has_icon || fail "no icon appeared in the tray that came"
echo "icon up $((($(date +%s%N) - host_up) / 1000000)) ms after the host"
expect_picture ON
if [ "$kind" = sni ]; then
  wait_for 10 eval '[ -z "$(xembed_icon)" ]' || fail "an XEmbed icon is up as well: $(xembed_icon)"
  stop_sni_host
  start_tray
  icon_window() { xembed_icon; }
  wait_for 20 has_icon || fail "no icon in trayer after the panel went"
  expect_picture ON
fi

[ "$(grep -c "$waiting" "$work/err")" -eq 1 ] || fail "the wait was not said exactly once"
kill -0 "$app" 2>/dev/null || fail "the program ended"
echo "late-tray-e2e $kind: passed"
