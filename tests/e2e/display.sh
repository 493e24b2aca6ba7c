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

# start_display [--size WxH] [--no-tray] [start_tray's options]
# Starts Xvfb on a free display (800x600 unless told) and, unless told not to, trayer.
start_display() {
  need_tools Xvfb xdotool xwininfo import convert compare
  local size=800x600 tray=true fdfile
  local tray_options=()
  while (($#)); do
    case $1 in
      --size) size=$2; shift 2 ;;
      --no-tray) tray=false; shift ;;
      --tray-edge | --tray-height) tray_options+=("$1" "$2"); shift 2 ;;
      --reserve-strip) tray_options+=("$1"); shift ;;
      *) echo "FAIL: start_display: unknown option $1" >&2; exit 1 ;;
    esac
  done
  fdfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 &
  started_pids+=($!)
  for _ in $(seq 300); do [ -s "$fdfile" ] && break; sleep 0.1; done
  [ -s "$fdfile" ] || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(head -n1 "$fdfile")"
  rm -f "$fdfile"
  if $tray; then start_tray "${tray_options[@]}"; fi
}

# start_tray [--tray-edge top|bottom] [--tray-height N] [--reserve-strip]
# Starts trayer, an XEmbed tray, docked at the right end of an edge (the top unless told), 32
# pixels high unless told. With --reserve-strip trayer is a dock that reserves its strip along
# the whole edge, so the window manager's work area leaves it out.
start_tray() {
  need_tools trayer
  local edge=top height=32 reserve=false
  while (($#)); do
    case $1 in
      --tray-edge) edge=$2; shift 2 ;;
      --tray-height) height=$2; shift 2 ;;
      --reserve-strip) reserve=true; shift ;;
      *) echo "FAIL: start_tray: unknown option $1" >&2; exit 1 ;;
    esac
  done
  # trayer has been seen, rarely, never to put its panel up on a fresh display; a second one
  # then does.
  local attempt
  for attempt in 1 2 3; do
    trayer --edge "$edge" --align right --widthtype request --height "$height" \
      --SetDockType "$reserve" --SetPartialStrut "$reserve" \
      --transparent false --tint 0x204080 >/dev/null 2>&1 &
    started_pids+=($!)
    for _ in $(seq 100); do
      xwininfo -root -tree 2>/dev/null | grep -q '"panel"' && return 0
      sleep 0.1
    done
    echo "trayer did not put its panel up in 10 s (attempt $attempt)" >&2
    kill "$!" 2>/dev/null || true
  done
  echo "FAIL: trayer did not start" >&2
  exit 1
}

# The window manager's work area of the first desktop, as "X Y W H".
work_area() {
  xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= *//p' | tr -d ',' | awk '{print $1, $2, $3, $4}'
}

# Starts openbox, a window manager that follows the freedesktop hints (taskbar and pager states,
# the client list), and waits until it has taken the display.
start_window_manager() {
  need_tools openbox xprop
  openbox --sm-disable >/dev/null 2>&1 &
  started_pids+=($!)
  for _ in $(seq 300); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  echo "FAIL: openbox did not start" >&2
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

# running_copies <program file>: the processes of that program file that run now, one a line.
running_copies() {
  local p
  for p in $(pgrep -x zelmar-status); do
    [ "$(readlink "/proc/$p/exe" 2>/dev/null)" = "$1" ] && echo "$p"
  done
  return 0
}
# The program's tray icons and status windows on the display, counted.
icons() { windows_of zelmar-status | awk '$3 <= 48 && $4 <= 48' | wc -l; }
# The program's XEmbed tray icon, its only small visible window: "X Y W H", nothing while none.
xembed_icon() { windows_of zelmar-status | awk '$3 <= 48 && $4 <= 48' | head -n1; }
icons_are() { [ "$(icons)" -eq "$1" ]; }
status_windows() { windows_of zelmar-status | awk '$3 > 200' | wc -l; }

# wait_for <seconds> <command...>: retries the command every 0.1 s until it succeeds, for that
# long however long each try takes.
wait_for() {
  local end=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < end)) || return 1
    sleep 0.1
  done
}

# start_router_sim <address> <mode> [<log file> [<router-sim's options>...]]: router-sim on port
# 80 of the address, its control port 8081, in that mode (connected, disconnected, empty ...),
# waited for until it serves. The caller sets $routersim and $work; a router-sim that does not
# start fails the test.
start_router_sim() {
  local address=$1 mode=$2 log=${3:-$work/sim}
  "$routersim" --address "$address" --mode "$mode" "${@:4}" >"$log" 2>&1 &
  started_pids+=($!)
  wait_for 10 grep -q 'router-sim: ready' "$log" && return 0
  echo "FAIL: router-sim did not start on $address" >&2
  cat "$log" >&2
  exit 1
}

# router_requests [<address>]: how many requests that router-sim (the caller's $address unless
# told) has answered.
router_requests() { curl -sf "http://${1:-$address}:8081/stats" | awk '/^requests/ {print $2}'; }

# router_mode <address> <mode>: switches that router-sim to another mode.
router_mode() {
  curl -sf "http://$1:8081/mode/$2" >/dev/null && return 0
  echo "FAIL: router-sim on $1 refused mode $2" >&2
  exit 1
}

# fail <message>: ends the test with the message, what the program said (start_program's
# $work/out) and its log, if it wrote one. A script that has more to show defines its own after
# sourcing this file.
fail() {
  echo "FAIL: $*" >&2
  echo "--- program said:" >&2
  cat "$work/out" >&2 || true
  if [ -e "$work/app/logfile.txt" ]; then
    echo "--- logfile.txt:" >&2
    cat -A "$work/app/logfile.txt" >&2
  fi
  exit 1
}

# start_program <address>: a copy of $program in $work/app (its log goes beside it), started in
# that folder to watch the address; what it says goes to $work/out. Sets $app to its process.
start_program() {
  mkdir "$work/app"
  cp "$program" "$work/app/zelmar-status"
  (cd "$work/app" && exec ./zelmar-status "$1") >"$work/out" 2>&1 &
  app=$!
  started_pids+=($app)
}

# The geometry "X Y W H" of a window on the screen; nothing for no window (where xwininfo would
# wait for a click to choose one).
geometry_of() {
  [ -n "$1" ] || return 0
  xwininfo -id "$1" 2>/dev/null | awk '
    /Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /Width:/ {w=$NF} /Height:/ {h=$NF} END {if (w) print x, y, w, h}'
}

# The geometry "X Y W H" of the visible windows of a program (by its class name), one a line.
windows_of() {
  local id
  for id in $(xdotool search --onlyvisible --classname "$1" 2>/dev/null); do
    geometry_of "$id"
  done
}

# The tray pictures. The caller sets $work (a scratch folder) and $icons (the folder of the .ico
# files). icon_window prints the "X Y W H" of the icon's window: the program's XEmbed icon here,
# and a script whose tray is another (a StatusNotifierItem host's, Wine's taskbar) defines its
# own after sourcing this file.
icon_window() { xembed_icon; }
has_icon() { [ -n "$(icon_window)" ]; }

# icon_frame <file> <size>: the index of the icon file's image of that size; nothing when it has
# none.
icon_frame() { identify -format '%w %p\n' "$1" | awk -v s="$2" '$1 == s {print $2; exit}'; }

# icon_reference <file> <size> <output>: the icon file's image of that size, else its first (the
# largest) scaled to it, on black.
icon_reference() {
  local at
  at=$(icon_frame "$1" "$2")
  if [ -n "$at" ]; then
    convert "$1[$at]" -background black -alpha remove "$3"
  else
    # shellcheck disable=SC2086 # icon_scaling may hold several options
    convert "$1[0]" -background black -alpha remove ${icon_scaling:--resize} "$2x$2" "$3"
  fi
}

# distances <x y w h>: for ON, OFF and UNKNOWN, how far the picture in that window is from the
# icon file's picture at the size the tray draws it (the window's smaller side, centred): its
# own image of that size, or the large one scaled. Only the monitor's screen is compared, so the
# tray's background does not count. The large image is scaled smoothly, as Qt does; a caller
# whose tray scales by dropping pixels (Wine's) sets icon_scaling to the options that drop the
# same ones, ending in -sample.
distances() {
  local x=$1 y=$2 w=$3 h=$4 s name
  s=$((w < h ? w : h))
  local ox=$((x + (w - s) / 2)) oy=$((y + (h - s) / 2))
  local l=$(((6 * s + 31) / 32)) r=$((26 * s / 32 - 1)) t=$(((6 * s + 31) / 32)) b=$((20 * s / 32 - 1))
  local crop="$((r - l + 1))x$((b - t + 1))"
  import -window root -crop "$crop+$((ox + l))+$((oy + t))" +repage "$work/shot.png"
  for name in ON OFF UNKNOWN; do
    icon_reference "$icons/$name.ico" "$s" "$work/ref.png"
    convert "$work/ref.png" -crop "$crop+$l+$t" +repage "$work/ref.png"
    echo "$name $(compare -metric RMSE "$work/shot.png" "$work/ref.png" null: 2>&1 |
      sed 's/.*(\(.*\))/\1/')"
  done
}

# shows <name>: the tray shows that picture: it is the closest of the three by a clear margin.
shows() {
  local d at
  at=$(icon_window)
  [ -n "$at" ] || return 1
  d=$(distances $at)
  echo "$d" | sort -k2 -g | awk -v want="$1" '
    NR == 1 {best = $1; bd = $2} NR == 2 {sd = $2}
    END {exit !(best == want && bd < 0.12 && sd - bd > 0.15)}'
}
expect_picture() {
  wait_for 10 shows "$1" || fail "the tray does not show $1: $(distances $(icon_window) | tr '\n' ' ')"
  echo "tray shows $1: $(distances $(icon_window) | tr '\n' ' ')"
}
