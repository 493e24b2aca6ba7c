#!/usr/bin/env bash
# End to end: the real program's command line, with no display. --help, --version and --report
# answer on standard output; an unknown option gets the usage on standard error and exit status 2; an
# option with one dash reaches the toolkit. Autostart entries for addresses full of characters
# that mean something to a shell or a launcher are written, pass desktop-file-validate, and
# started through a real launcher (gio launch) give exactly one program with exactly that
# address; addresses that cannot be router addresses are refused and write nothing;
# --no-autostart removes the entry.
# The addresses are no real hosts: the launched programs run in a private network namespace,
# where looking them up goes nowhere.
# Usage: command-line-e2e.sh <zelmar-status>
set -euo pipefail
program=$1
source "$(dirname "$0")/display.sh"
need_tools gio desktop-file-validate unshare ip

if [ -z "${ZELMAR_E2E_NS:-}" ]; then
  unshare_options=-n
  [ "$(id -u)" -eq 0 ] || unshare_options=-rn
  exec env ZELMAR_E2E_NS=1 unshare $unshare_options bash -c 'ip link set lo up && exec "$0" "$@"' "$0" "$@"
fi

work=$(mktemp -d)
launched=()
trap 'for p in "${launched[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A copy of its own, so that only the programs this test starts run from this file.
mkdir "$work/app" "$work/runtime"
chmod 700 "$work/runtime"
cp "$program" "$work/app/zelmar-status"
program=$work/app/zelmar-status
unset DISPLAY WAYLAND_DISPLAY
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime

# run <args...>: the program's exit status, standard output and error in $rc, $work/out, $work/err.
# The subshell keeps the shell's own word about a program that aborts out of the test's output.
run() {
  set +e
  ("$program" "$@" >"$work/out" 2>"$work/err"; exit $?) 2>/dev/null
  rc=$?
  set -e
}

run --help
[ "$rc" -eq 0 ] && grep -q '^Usage: zelmar-status' "$work/out" && [ ! -s "$work/err" ] ||
  fail "--help: status $rc, said: $(cat "$work/out" "$work/err")"
grep -qF "$work/app/logfile.txt" "$work/out" || fail "--help does not name the log: $(cat "$work/out")"
run --version
[ "$rc" -eq 0 ] && [ "$(cat "$work/out")" = "zelmar-status 1.1.0" ] ||
  fail "--version: status $rc, said: $(cat "$work/out" "$work/err")"
run --no-such-option 127.0.0.1
[ "$rc" -eq 2 ] && [ ! -s "$work/out" ] && grep -q "unknown option '--no-such-option'" "$work/err" &&
  grep -q '^Usage: ' "$work/err" || fail "an unknown option: status $rc, said: $(cat "$work/out" "$work/err")"
run -platform no-such-platform 127.0.0.1
[ "$rc" -ne 0 ] && grep -q '"no-such-platform"' "$work/err" ||
  fail "-platform did not reach the toolkit: status $rc, said: $(cat "$work/err")"
echo "--help, --version, an unknown option and a toolkit option: as they should be"

# --report reads the journal beside the log, with no display: nothing to read is status 1, a
# watch of two hours ago is reported, with its chart, and a chart it cannot write is status 1.
run --report
[ "$rc" -eq 1 ] && grep -q "cannot read .*zelmar-status-journal.csv" "$work/err" ||
  fail "--report without a journal: status $rc, said: $(cat "$work/out" "$work/err")"
at() { date -d "$1" +%Y-%m-%dT%H:%M:%S%:z; }
{
  printf 'version,time,router,process,event,state,wan_ip,detail\r\n'
  printf '1,%s,127.0.0.1,77,start,,,\r\n1,%s,127.0.0.1,77,state,0,,\r\n' "$(at '-2 hours')" "$(at '-2 hours')"
  printf '1,%s,127.0.0.1,77,end,0,,closed\r\n' "$(at '-2 hours +10 minutes')"
} >"$work/app/zelmar-status-journal.csv"
run --report --days 2 --chart "$work/history.svg"
[ "$rc" -eq 0 ] && grep -q "^Router 127.0.0.1$" "$work/out" && grep -q "</svg>" "$work/history.svg" ||
  fail "--report: status $rc, said: $(cat "$work/out" "$work/err")"
run --report --chart "$work/no-such-folder/history.svg"
[ "$rc" -eq 1 ] && grep -q "cannot write the chart" "$work/err" ||
  fail "--report with a chart it cannot write: status $rc, said: $(cat "$work/err")"
echo "--report: as it should be"

running() { running_copies "$program"; }
stop_running() {
  local p
  for p in $(running); do kill "$p"; done
  wait_for 5 eval '[ -z "$(running)" ]' || fail "the launched programs did not end"
}

entry=$XDG_CONFIG_HOME/autostart/zelmar-status.desktop
addresses=(
  'my router'
  'say "hi" and '"'"'bye'"'"
  'a;b && c | d'
  '$HOME ${HOME} $(id) `id`'
  '50% %u %f %%'
  'back\slash\\ and end\'
  '#x *?[] ~ <> ()=!'
  'routér.example'
)
for address in "${addresses[@]}"; do
  run --autostart "$address"
  [ "$rc" -eq 0 ] || fail "--autostart '$address': status $rc, said: $(cat "$work/err")"
  desktop-file-validate "$entry" || fail "the entry for '$address' is not valid: $(cat "$entry")"
  # The session's launcher gets the environment of the session; offscreen needs no display.
  QT_QPA_PLATFORM=offscreen gio launch "$entry" 2>"$work/launch" ||
    fail "gio launch failed for '$address': $(cat "$work/launch")"
  wait_for 10 eval '[ -n "$(running)" ]' || fail "no program started for '$address'"
  sleep 1  # a second program, if the launcher made one, has had time to appear
  pids=($(running))
  [ "${#pids[@]}" -eq 1 ] || fail "${#pids[@]} programs started for '$address'"
  launched+=("${pids[0]}")
  expected=$(printf '%s\0%s\0' "$program" "$address" | od -An -c)
  actual=$(od -An -c "/proc/${pids[0]}/cmdline")
  [ "$actual" = "$expected" ] ||
    fail "the program for '$address' got the arguments $(tr '\0' '|' <"/proc/${pids[0]}/cmdline")"
  stop_running
  echo "autostart for '$address': one program, with exactly that address"
done

run --autostart 127.0.0.1
for address in '-platform' '--help' $'127.0.0.1\nExec=/bin/sh' $'a\rb' ''; do
  run --autostart "$address"
  [ "$rc" -eq 2 ] && [ -s "$work/err" ] ||
    fail "the address '$address' was not refused: status $rc, said: $(cat "$work/out" "$work/err")"
  grep -qxF 'Exec="'"$program"'" "127.0.0.1"' "$entry" ||
    fail "the refused address '$address' changed the entry: $(cat "$entry")"
done
echo "addresses with a line break, a leading dash or nothing are refused: $(head -n1 "$work/err")"

run --no-autostart
[ "$rc" -eq 0 ] && [ ! -e "$entry" ] || fail "--no-autostart: status $rc, the entry is still there"
run --no-autostart
[ "$rc" -eq 0 ] || fail "--no-autostart without an entry: status $rc"
echo "--no-autostart removed the entry"
