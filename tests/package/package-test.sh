#!/usr/bin/env bash
# The Debian package that scripts/package builds. lintian finds no error and no warning; every
# file in it is valid; the packaged program names its log in the user's state folder.
# As root (CI), the package is installed with apt as on a user's machine; an ordinary user made
# for the test runs /usr/bin/zelmar-status against router-sim on a virtual display, and a dropped
# connection's line lands in that user's ~/.local/state/zelmar-status/logfile.txt (the folder
# open to that user alone) and nowhere under /usr; the resident memory of the packaged program
# and of the build-folder one (when given) is printed; removing the package leaves none of its
# files, and the user's log stays. As an ordinary user, the package is taken apart with dpkg-deb
# and its files are checked.
# Usage: package-test.sh <zelmar-status_*.deb> <router-sim> [build-folder zelmar-status]
set -euo pipefail
deb=$(realpath "$1")
routersim=$2
built=${3:-}
here=$(dirname "$0")
source "$here/../e2e/display.sh"
source "$here/validate.sh"
need_tools lintian dpkg-deb

work=$(mktemp -d)
chmod 755 "$work"
user=""
installed=false
cleanup() {
  stop_display
  if [ -n "$user" ]; then
    for p in $(pgrep -u "$user"); do kill -KILL "$p" 2>/dev/null || true; done
    userdel --remove "$user" 2>/dev/null || true
  fi
  if $installed; then apt-get remove -y -qq zelmar-status >/dev/null 2>&1 || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  for f in "$work"/out.*; do
    [ -e "$f" ] && { echo "--- $(basename "$f"):" >&2; cat "$f" >&2; }
  done
  exit 1
}

echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes, installed size" \
  "$(dpkg-deb -f "$deb" Installed-Size) KiB"
echo "package: depends on $(dpkg-deb -f "$deb" Depends)"
# Every tag, down to the pedantic ones; errors and warnings fail.
lintian --fail-on error,warning --display-info --pedantic "$deb" >"$work/lintian" 2>&1 ||
  fail "lintian: $(cat "$work/lintian")"
echo "lintian: $(grep -v 'running with root privileges' "$work/lintian" | grep -c . || true) tags$(
  grep -v 'running with root privileges' "$work/lintian" | sed 's/^/; /' | tr -d '\n')"

dpkg-deb -x "$deb" "$work/extracted"
validate_tree "$work/extracted"
HOME=/home/someone XDG_STATE_HOME= "$work/extracted/usr/bin/zelmar-status" --help >"$work/help"
grep -qF /home/someone/.local/state/zelmar-status/logfile.txt "$work/help" ||
  fail "--help does not name the log in the state folder: $(cat "$work/help")"
[ "$("$work/extracted/usr/bin/zelmar-status" --version)" = "zelmar-status $(dpkg-deb -f "$deb" Version)" ] ||
  fail "--version does not give the package's version"
echo "the packaged program names its log in the user's state folder"

if [ "$(id -u)" -ne 0 ]; then
  echo "not root: the package was taken apart and checked, not installed"
  exit 0
fi

# Installed as on a user's machine.
! dpkg-query -W -f='${Status}' zelmar-status 2>/dev/null | grep -q 'install ok' ||
  fail "zelmar-status is installed already; remove it before this test"
dpkg-deb -c "$deb" | awk '{print substr($6, 2)}' | grep -v '/$' >"$work/package-files"
installed=true
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >"$work/out.apt" 2>&1 ||
  fail "apt could not install the package"
echo "apt installed the package"

# An ordinary user, with a home and a runtime folder of its own.
user=zelmar-test-$$
useradd --create-home --home-dir "$work/home" --shell /bin/sh "$user"
home=$work/home
install -d -m 700 -o "$user" "$home/runtime"
as_user() {
  runuser -u "$user" -- env -i HOME="$home" USER="$user" PATH=/usr/bin:/bin DISPLAY="$DISPLAY" \
    XDG_RUNTIME_DIR="$home/runtime" LC_ALL=C "$@"
}

start_display
address=127.96.2.1
"$routersim" --address "$address" --port 80 --control-port 8081 --mode connected >"$work/sim" 2>&1 &
started_pids+=($!)
wait_for 10 grep -q 'router-sim: ready' "$work/sim" || fail "router-sim did not start"

# program_of <file>: the user's process running that file.
program_of() {
  local p
  for p in $(pgrep -u "$user" -x zelmar-status); do
    [ "$(readlink "/proc/$p/exe")" = "$1" ] && echo "$p"
  done
  return 0
}
has_icons() { [ "$(windows_of zelmar-status | awk '$3 <= 48 && $4 <= 48' | wc -l)" -eq "$1" ]; }
rss() { awk '/^VmRSS/ {print $2 " KiB"}' "/proc/$1/status"; }

as_user /usr/bin/zelmar-status "$address" >"$work/out.packaged" 2>&1 &
started_pids+=($!)
wait_for 10 has_icons 1 || fail "the packaged program shows no icon"
packaged=$(program_of /usr/bin/zelmar-status)
[ -n "$packaged" ] || fail "the packaged program does not run as $user"
sleep 3
curl -sf "http://$address:8081/mode/disconnected" >/dev/null || fail "router-sim refused the mode"
log=$home/.local/state/zelmar-status/logfile.txt
wait_for 10 test -s "$log" || fail "no line in $log after the drop"
grep -Eq "^IP: $address .* = 0d 00:00:[0-9]{2}"$'\r$' "$log" || fail "the line is not as expected: $(cat -A "$log")"
[ "$(stat -c '%a %U' "$(dirname "$log")")" = "700 $user" ] ||
  fail "the log's folder is $(stat -c '%a %U' "$(dirname "$log")")"
[ ! -e /usr/bin/logfile.txt ] || fail "the packaged program wrote into /usr/bin"
echo "the packaged program, run by $user, wrote its line into ~/.local/state/zelmar-status/logfile.txt"
echo "resident memory: packaged program $(rss "$packaged")"

if [ -n "$built" ]; then
  install -d -o "$user" "$home/build"
  install -o "$user" "$built" "$home/build/zelmar-status"
  as_user "$home/build/zelmar-status" "$address" >"$work/out.built" 2>&1 &
  started_pids+=($!)
  wait_for 10 has_icons 2 || fail "the build-folder program shows no icon"
  sleep 4
  echo "resident memory: build-folder program $(rss "$(program_of "$home/build/zelmar-status")")"
fi
for p in $(pgrep -u "$user" -x zelmar-status); do kill "$p"; done
wait_for 10 eval '! pgrep -u "$user" -x zelmar-status >/dev/null' || fail "the programs did not end"

DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq zelmar-status >"$work/out.apt" 2>&1 ||
  fail "apt could not remove the package"
installed=false
! dpkg-query -W -f='${Status}' zelmar-status 2>/dev/null | grep -q 'ok installed\|config-files' ||
  fail "dpkg still knows the package: $(dpkg-query -W -f='${Status}' zelmar-status)"
while read -r file; do
  [ ! -e "$file" ] || fail "$file is left after the package was removed"
done <"$work/package-files"
[ ! -e /usr/share/doc/zelmar-status ] || fail "/usr/share/doc/zelmar-status is left"
[ -s "$log" ] || fail "the user's log went with the package"
echo "apt removed the package; none of its $(wc -l <"$work/package-files") files is left, the user's log stays"
