# The program end to end, the same steps on every system (sourced, not run): by
# tests/e2e/program-e2e.sh on Linux and tests/windows/program-e2e.sh under Wine, after display.sh,
# with the tray host up. The program, copied into a scratch folder, watches router-sim on a
# loopback address. Checks that nothing but the tray icon shows after the start, and that the
# program's windows stay out of the taskbar; the pictures UNKNOWN, ON and OFF as the router's
# state changes; the log line of a drop beside the program, with CR LF; the address dialog when
# the router stops answering (UNKNOWN meanwhile), and polling on after OK; the status window at
# the work area's corner with its turned title after a left click; the icon back with its
# picture, once, after the tray host went and a new one came, and still once after the
# announcement was made again; and "&Close" from the tray menu: the running period's line, the icon
# gone, the program ended, and the journal of the watch beside the log. Saves the screen with the status window and the tray as a picture
# when ZELMAR_SCREENSHOT names a file.
#
# The driver sets $address, $work, $routersim and $icons, and defines what differs by system:
#   start_app            the program in $work/app watching $address, what it says in $work/out;
#                        sets $app
#   icon_window          the tray icon's "X Y W H" (display.sh); icon_gone: the tray shows it no
#                        more; one_icon: the tray holds exactly one icon of the program
#   check_alone          after the start: nothing of the program's but the icon is on screen
#   check_listing        every window of the program stays out of the taskbar
#   dialog, answer_dialog    the address dialog's "X Y W H" while it shows; Return in it
#   status_window        the status window's "X Y W H" while it shows
#   work_area            the work area's "X Y W H" (display.sh reads the window manager's)
#   menu_window          the tray menu's "X Y W H" while it shows
#   tray_host_goes, tray_host_comes, tray_host_announces   the tray host ends; a new one starts
#                        and announces itself; its announcement is made again

line="IP: ${address//./\\.} [0-9]{2}/[0-9]{2}/[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2} - [0-9]{2}/[0-9]{2}/[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2} = 0d 00:00:[0-9]{2}"
log=$work/app/logfile.txt
title="Can't sent request to url $address" # the address dialog's
tray_shows() { if has_icon; then distances $(icon_window) | tr '\n' ' '; else echo "no icon"; fi; }
click_icon() { # <button>
  local x y w h
  read -r x y w h <<<"$(icon_window)"
  xdotool mousemove $((x + w / 2)) $((y + h / 2)) click "$1"
}

start_router_sim "$address" empty
mode() { router_mode "$address" "$1"; }
start_app

# The router answers with an empty page: the state stays unknown.
wait_for 30 shows UNKNOWN || fail "the tray shows no UNKNOWN: $(tray_shows)"
expect_picture UNKNOWN
check_alone
check_listing

mode connected
expect_picture ON
[ ! -e "$log" ] || fail "a line was written before any period ended"

mode disconnected
expect_picture OFF
wait_for 5 test -s "$log" || fail "no line after the drop"
[ "$(wc -l <"$log")" -eq 1 ] || fail "not exactly one line after the drop"
grep -Eqx "$line"$'\r' "$log" || fail "the line is not as expected (with CR LF)"

# The router stops answering: the address dialog opens with the error as its title, and
# nothing is watched while it asks. OK with the address as it is: polling goes on, and the
# router is back.
mode closed
wait_for 15 eval '[ -n "$(dialog)" ]' || fail "no dialog titled '$title'"
check_listing
expect_picture UNKNOWN
mode connected
answer_dialog
wait_for 10 eval '[ -z "$(dialog)" ]' || fail "the dialog did not close on Return"
expect_picture ON

# A left click: the status window at the work area's bottom-right corner.
click_icon 1
wait_for 10 eval '[ -n "$(status_window)" ]' || fail "the left click showed no status window"
read -r sx sy sw sh <<<"$(status_window)"
read -r ax ay aw ah <<<"$(work_area)"
[ $((sx + sw)) -eq $((ax + aw)) ] && [ $((sy + sh)) -eq $((ay + ah)) ] ||
  fail "the status window ($sx $sy $sw $sh) is not at the work area's corner ($ax $ay $aw $ah)"
# The turned title: below the close button, a band of maroon along the window's left edge with
# white text in it that runs upwards, so its ink is many times taller than wide.
sleep 1
import -window root -crop "30x$((sh - 40))+${sx}+$((sy + 30))" +repage "$work/title.png"
maroon=$(convert "$work/title.png" -fuzz 10% -fill white -opaque '#800000' -fill black +opaque white \
  -format '%[fx:mean]' info:)
awk -v m="$maroon" 'BEGIN {exit !(m > 0.3)}' || fail "no maroon title band along the left edge ($maroon)"
read -r iw ih < <(convert "$work/title.png" -fuzz 20% -fill black +opaque white -trim \
  -format '%w %h\n' info:)
[ "${ih:-0}" -gt $((3 * ${iw:-1})) ] || fail "the title's white text is not turned upright (${iw}x${ih})"
if [ -n "${ZELMAR_SCREENSHOT:-}" ]; then
  import -window root "$ZELMAR_SCREENSHOT"
  echo "program-e2e: saved $ZELMAR_SCREENSHOT"
fi

# The tray host goes, and a new one comes: the icon is back with its picture, once; the new
# host's announcement made again leaves one icon.
tray_host_goes
wait_for 10 icon_gone || fail "the icon stayed in the tray after its host went"
tray_host_comes
expect_picture ON
one_icon || fail "not one icon of the program in the new tray"
tray_host_announces
expect_picture ON
one_icon || fail "not one icon of the program after the new tray announced itself again"

# "&Close" from the tray menu: the running period's line, the icon gone, the program ended.
click_icon 3
wait_for 10 eval '[ -n "$(menu_window)" ]' || fail "the right click opened no menu"
read -r mx my mw mh <<<"$(menu_window)"
xdotool mousemove $((mx + mw / 2)) $((my + mh - 8)) click 1
wait_for 15 eval '! kill -0 $app 2>/dev/null' || fail "the program did not end after &Close"
wait "$app" || fail "the program ended with status $?"
wait_for 5 icon_gone || fail "the icon stayed in the tray"
[ "$(wc -l <"$log")" -eq 2 ] || fail "not exactly two lines after &Close"
tail -n1 "$log" | grep -Eqx "$line"$'\r' || fail "the closing line is not as expected"

# The journal beside the log: its header, every line ended by CR LF, and one watch of this router
# by one process, from its start to its end by "&Close", through the states the tray showed.
journal=$work/app/zelmar-status-journal.csv
at='[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}[+-][0-9]{2}:[0-9]{2}'
head -n1 "$journal" | grep -qx $'version,time,router,process,event,state,wan_ip,detail\r' ||
  fail "the journal's header is not as expected"
[ "$(grep -vc $'\r$' "$journal")" -eq 0 ] || fail "a journal line does not end with CR LF"
sed -n 2p "$journal" | grep -Eqx "1,$at,${address//./\\.},[0-9]+,start,,,"$'\r' ||
  fail "the journal does not begin with the watch's start"
tail -n1 "$journal" | grep -Eqx "1,$at,${address//./\\.},[0-9]+,end,0,[^,]+,closed"$'\r' ||
  fail "the journal does not end with the watch's end by &Close"
for state in 2 0 1; do
  grep -Eq "^1,$at,${address//./\\.},[0-9]+,state,$state," "$journal" ||
    fail "the journal has no state $state"
done
[ "$(sed 1d "$journal" | cut -d, -f4 | sort -u | wc -l)" -eq 1 ] ||
  fail "the journal's lines name more than one process"
echo "program-e2e: passed"
