# Shared by the end-to-end tests and the measuring scripts (sourced, not run): a virtual display
# with a tray host, and helpers to wait for things. Everything started here is stopped by
# stop_display, which the caller runs from an EXIT trap.

need_tools() { # <tool>... : a missing tool fails the test; it never skips it
  local missing=()
  for t in "$@"; do command -v "$t" >/dev/null || missing+=("$t"); done
  if ((${#missing[@]})); then
    echo "FAIL: missing tools: ${missing[*]} (scripts/setup installs them)" >&2
    exit 1
  fi
}

started_pids=()

# Starts Xvfb on a free display and trayer docked at the top right, 32 pixels high.
start_display() {
  need_tools Xvfb trayer xdotool xwininfo import convert compare
  local fdfile
  fdfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 &
  started_pids+=($!)
  for _ in $(seq 100); do [ -s "$fdfile" ] && break; sleep 0.1; done
  [ -s "$fdfile" ] || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(head -n1 "$fdfile")"
  rm -f "$fdfile"
  trayer --edge top --align right --widthtype request --height 32 --SetDockType false \
    --transparent false --tint 0x204080 >/dev/null 2>&1 &
  started_pids+=($!)
  for _ in $(seq 100); do
    xwininfo -root -tree 2>/dev/null | grep -q '"panel"' && return 0
    sleep 0.1
  done
  echo "FAIL: trayer did not start" >&2
  exit 1
}

stop_display() {
  local pid
  for ((i = ${#started_pids[@]} - 1; i >= 0; i--)); do
    pid=${started_pids[i]}
    { kill "$pid" && wait "$pid"; } 2>/dev/null || true
  done
  started_pids=()
}

# wait_for <seconds> <command...>: retries the command every 0.1 s until it succeeds.
wait_for() {
  local tries=$(($1 * 10))
  shift
  for _ in $(seq "$tries"); do "$@" && return 0; sleep 0.1; done
  return 1
}

# The geometry "X Y W H" of the visible windows of a program (by its class name), one a line.
windows_of() {
  local id
  for id in $(xdotool search --onlyvisible --classname "$1" 2>/dev/null); do
    xwininfo -id "$id" 2>/dev/null | awk '
      /Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
      /Width:/ {w=$NF} /Height:/ {h=$NF} END {if (w) print x, y, w, h}'
  done
}
