#!/usr/bin/env bash
# End to end: the real program with --notify, watching router-sim on a loopback address, on a
# virtual display with an XEmbed tray and a real notification server (dunst) on a session bus of
# the test's own, which the bus cannot start by itself. Checks that the first state is not told;
# that a drop is told once it has held, as "WAN connection lost" from the program, with its
# picture; that the return is told as "WAN connection back", in place of the first notification
# (the server shows one); with the server gone, that the next notice is the XEmbed icon's
# balloon; and with a server that is stopped, that the program polls on while it waits for the
# answer, and shows the balloon once the call's deadline (10 s) has passed.
# Usage: notify-e2e.sh <zelmar-status> <router-sim>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/display.sh"
program=$1
routersim=$2
need_tools dbus-daemon dbus-monitor dunst dunstctl gdbus

# A session bus of our own that starts no service by itself: once dunst is killed, no
# notification server comes back.
if [ -z "${ZELMAR_NOTIFY_BUS:-}" ]; then
  config=$(mktemp)
  cat >"$config" <<'CONF'
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
  runtime=$(mktemp -d)
  rc=0
  env ZELMAR_NOTIFY_BUS=1 XDG_RUNTIME_DIR="$runtime" XDG_CONFIG_HOME="$runtime/config" \
    dbus-run-session --config-file="$config" -- "$0" "$@" || rc=$?
  rm -rf "$config" "$runtime"
  exit "$rc"
fi

address=127.96.1.1
work=$(mktemp -d)
trap 'stop_display; rm -rf "$work"' EXIT
export LC_ALL=C

start_display
start_router_sim "$address" connected

# dunst keeps what it shows until it is closed, so that what is on the screen can be counted.
cat >"$work/dunstrc" <<'CONF'
[global]
    idle_threshold = 0
[urgency_low]
    timeout = 0
[urgency_normal]
    timeout = 0
[urgency_critical]
    timeout = 0
CONF
server_up() {
  gdbus call --session -d org.freedesktop.Notifications -o /org/freedesktop/Notifications \
    -m org.freedesktop.Notifications.GetServerInformation >/dev/null 2>&1
}
start_dunst() {
  dunst -config "$work/dunstrc" >"$work/dunst.log" 2>&1 &
  dunst_pid=$!
  started_pids+=($dunst_pid)
  wait_for 10 server_up || { cat "$work/dunst.log" >&2; echo "FAIL: dunst did not start" >&2; exit 1; }
}
start_dunst
dbus-monitor --session "type='method_call',interface='org.freedesktop.Notifications',member='Notify'" \
  "type='method_return',sender='org.freedesktop.Notifications'" >"$work/monitor" 2>&1 &
started_pids+=($!)
wait_for 10 grep -q NameAcquired "$work/monitor" || { echo "FAIL: dbus-monitor did not start" >&2; exit 1; }

mkdir "$work/app"
cp "$program" "$work/app/zelmar-status"
(cd "$work/app" && exec ./zelmar-status --notify "$address") >"$work/out" 2>&1 &
app=$!
started_pids+=($app)

fail() {
  echo "FAIL: $*" >&2
  echo "--- program said:" >&2
  cat "$work/out" >&2 || true
  echo "--- Notify calls seen on the bus:" >&2
  cat "$work/monitor" >&2 || true
  exit 1
}
notifies() { grep -c 'member=Notify' "$work/monitor" || true; }
notified() { [ "$(notifies)" -ge "$1" ]; }
# The n-th Notify call as dbus-monitor printed it.
notify_call() { awk -v n="$1" '/member=Notify/ {k++} k == n' "$work/monitor"; }
# The number the server gave the n-th Notify call, from its answer.
notify_id() {
  local serial
  serial=$(notify_call "$1" | head -n1 | sed -n 's/.* serial=\([0-9]*\) .*/\1/p')
  awk -v s="reply_serial=$serial" 'index($0, "method return") && index($0, s) {getline; print $2; exit}' \
    "$work/monitor"
}
displayed() { dunstctl count displayed; }
shows_one() { [ "$(displayed)" -eq 1 ]; }
polled() { [ "$(router_requests)" -ge "$1" ]; }

wait_for 10 has_icon || fail "no tray icon"
requests=$(router_requests)
wait_for 20 polled $((requests + 6)) || fail "the program does not poll"
[ "$(notifies)" -eq 0 ] || fail "the state found at the start was told"

router_mode "$address" disconnected
wait_for 15 notified 1 || fail "no notification for the drop"
first=$(notify_call 1)
grep -qF 'string "Zelmar Connection Status"' <<<"$first" || fail "not named as the program: $first"
grep -qF 'string "WAN connection lost"' <<<"$first" || fail "not the drop's title: $first"
grep -qF "Router $address: disconnected, after at least" <<<"$first" || fail "not the drop's text: $first"
grep -qF 'uint32 0' <<<"$first" || fail "the first notification replaces one: $first"
grep -qF '"image-data"' <<<"$first" || fail "no picture: $first"
wait_for 10 shows_one || fail "dunst shows $(displayed) notifications"

router_mode "$address" connected
wait_for 15 notified 2 || fail "no notification for the return"
second=$(notify_call 2)
grep -qF 'string "WAN connection back"' <<<"$second" || fail "not the return's title: $second"
grep -qF "Router $address: connected again, after " <<<"$second" || fail "not the return's text: $second"
grep -qF " down: disconnected." <<<"$second" || fail "not the return's text: $second"
id=$(notify_id 1)
[ -n "$id" ] && [ "$id" != 0 ] || fail "no number for the first notification"
grep -qF "uint32 $id" <<<"$second" || fail "does not replace the first (dunst's number $id): $second"
sleep 1
[ "$(displayed)" -eq 1 ] || fail "dunst shows $(displayed) notifications, not the one replaced"
# What the server took, as it keeps it once closed.
dunstctl close-all
wait_for 10 bash -c 'dunstctl history | grep -qF "WAN connection back"' ||
  fail "dunst's history: $(dunstctl history)"
[ "$(notifies)" -eq 2 ] || fail "$(notifies) notifications, not 2"

# Without a server the notice goes to the XEmbed icon's balloon: a window of the program's
# beside the icon, as wide as a text.
kill "$dunst_pid"
server_gone() { ! server_up; }
wait_for 10 server_gone || fail "dunst did not go"
balloons() { windows_of zelmar-status | awk '$3 > 100 && $4 < 200' | wc -l; }
a_balloon() { [ "$(balloons)" -eq 1 ]; }
no_balloon() { [ "$(balloons)" -eq 0 ]; }
[ "$(balloons)" -eq 0 ] || fail "a balloon before any change"
router_mode "$address" disconnected
wait_for 15 a_balloon || fail "no balloon without a server: $(windows_of zelmar-status)"
# Qt's balloon goes after 10 s.
wait_for 20 no_balloon || fail "the balloon stays"

# A server that takes the call and never answers.
start_dunst
kill -STOP "$dunst_pid"
calls=$(notifies)
router_mode "$address" connected
wait_for 15 notified $((calls + 1)) || fail "no call to the stopped server"
requests=$(router_requests)
sleep 5
polled $((requests + 3)) || fail "the program stopped polling while the server did not answer"
[ "$(balloons)" -eq 0 ] || fail "a balloon before the call's deadline"
wait_for 15 a_balloon || fail "no balloon once the call's deadline passed"
kill -CONT "$dunst_pid"
kill -0 "$app" 2>/dev/null || fail "the program ended"
echo "notify-e2e: passed"
