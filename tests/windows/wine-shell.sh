# Sourced by the end-to-end tests under Wine (after tests/e2e/display.sh): the program's own
# Wine session on a display of its own, inside Wine's desktop with Wine's shell, whose taskbar
# draws the notification icons itself (Wine's icons docked in an X tray stayed blank for whole
# starts now and then). Wine's desktop fills the display, so a place in it is the same place on
# the screen; windows inside it are found with desktop-probe.exe, as X tools do not see them.
# The caller sets $root, $wine_run and $exe (the program), and the Wine prefix (WINEPREFIX).

# start_wine_shell <width> <height>: ends the Wine session of the tests before (Wine's shell lives
# as long as its session, and the display's DPI is read when a session starts) and starts one
# on a new display of that size.
start_wine_shell() {
  wineserver -k 2>/dev/null || true
  start_display --no-tray --size "$1x$2"
  "$wine_run" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d shell /f >/dev/null
  "$wine_run" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v shell /d "$1x$2" /f >/dev/null
  wineserver -k 2>/dev/null || true
  wineserver -w
  wineserver -p
}

# stop_wine_shell: ends the session, and leaves the prefix as it was for the tests after, which
# run on the X display itself.
stop_wine_shell() {
  "$wine_run" reg delete 'HKCU\Software\Wine\Explorer' /v Desktop /f >/dev/null 2>&1 || true
  wineserver -k 2>/dev/null || true
}

# probe <what> ...: desktop-probe.exe, its lines without Windows' CR.
probe_exe=$(cd "$(dirname "$exe")/.." && pwd)/tests/windows/desktop-probe.exe
[ -f "$probe_exe" ] || { echo "FAIL: no $probe_exe (scripts/build-windows)" >&2; exit 1; }
probe() { "$wine_run" "$probe_exe" "$@" | tr -d '\r'; }

# The taskbar draws the icons, at the small icon size, from its right end leftwards: the
# program's own image of that size, as it is, so the pictures compare pixel for pixel.
slot() { probe tray-slot "$1"; }
icon_window() { slot 0; }
# no_picture <n>: the taskbar shows none of the three pictures in its nth place. (Where it has no
# icon, it may show the buttons of windows there.)
no_picture() { ! distances $(slot "$1") | awk '$2 < 0.12 {found = 1} END {exit !found}'; }
