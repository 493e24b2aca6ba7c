# A StatusNotifierItem host for the end-to-end tests and the pictures (sourced, after display.sh):
# Xfce's panel with its notification-area plugin, on a session bus of the caller's own, and
# helpers that read the watcher, the items and the picture in the panel.

# in_private_session "$0" "$@": runs the calling script again under a session bus of its own
# (dbus-run-session), with the XDG folders in a scratch folder: the settings daemon that the bus
# starts for the panel reads the panel's layout from there. The first run ends with the second
# one's status; in the second, this returns at once.
in_private_session() {
  [ -n "${ZELMAR_PRIVATE_SESSION:-}" ] && return 0
  need_tools dbus-run-session
  local home rc=0
  home=$(mktemp -d)
  mkdir -m 700 "$home/runtime"
  env ZELMAR_PRIVATE_SESSION="$home" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" \
    XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/runtime" NO_AT_BRIDGE=1 \
    dbus-run-session -- "$@" || rc=$?
  rm -rf "$home"
  exit "$rc"
}

# start_sni_host: xfce4-panel along the top edge with its notification-area plugin ("systray")
# alone at the right end, its icons drawn at 32 pixels (the size of the program's pictures);
# returns once the plugin has registered as a host with the StatusNotifierWatcher. The plugin
# is an XEmbed tray as well.
start_sni_host() {
  need_tools xfce4-panel gdbus
  [ -n "${ZELMAR_PRIVATE_SESSION:-}" ] || { echo "FAIL: start_sni_host outside in_private_session" >&2; exit 1; }
  local channel=$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml
  mkdir -p "$channel"
  cat >"$channel/xfce4-panel.xml" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=6;x=0;y=0"/>
      <property name="length" type="uint" value="100"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="40"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
        <value type="int" value="2"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="separator">
      <property name="expand" type="bool" value="true"/>
      <property name="style" type="uint" value="0"/>
    </property>
    <property name="plugin-2" type="string" value="systray">
      <property name="icon-size" type="int" value="32"/>
    </property>
  </property>
</channel>
EOF
  xfce4-panel --disable-wm-check >"$ZELMAR_PRIVATE_SESSION/panel.log" 2>&1 &
  sni_host_pid=$!
  started_pids+=($sni_host_pid)
  wait_for 30 sni_host_registered && return 0
  echo "FAIL: xfce4-panel registered no StatusNotifierItem host in 30 s" >&2
  cat "$ZELMAR_PRIVATE_SESSION/panel.log" >&2
  exit 1
}

# stop_sni_host: ends the panel; its plugin and the watcher go with it.
stop_sni_host() {
  { kill "$sni_host_pid" && wait "$sni_host_pid"; } 2>/dev/null || true
  wait_for 10 eval '! watcher_property IsStatusNotifierHostRegistered >/dev/null' || {
    echo "FAIL: the watcher stayed after the panel ended" >&2
    exit 1
  }
}

watcher() { # <gdbus call arguments...>
  gdbus call --session -d org.kde.StatusNotifierWatcher -o /StatusNotifierWatcher "$@" 2>/dev/null
}
watcher_property() { watcher -m org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierWatcher "$1"; }
sni_host_registered() { watcher_property IsStatusNotifierHostRegistered | grep -q true; }
# The items registered with the watcher, one a line, as each gave itself ("service/path").
sni_items() { watcher_property RegisteredStatusNotifierItems | grep -o "'[^']*'" | tr -d "'" || true; }

# The items the program ($app) registered, one a line ("service/path").
our_items() { sni_items | grep -x "org\.kde\.StatusNotifierItem-$app-[0-9]*/StatusNotifierItem"; }

# start_with_sni_host <address> <router mode>: the display (no XEmbed tray), a window manager,
# the host, router-sim on the address in that mode, and the program (start_program); returns
# once the program's item is registered and its picture shows in the panel. Sets $service, the
# item's bus name, and makes icon_window the panel's picture. The caller sets what
# start_router_sim and start_program read.
start_with_sni_host() {
  start_display --no-tray
  start_window_manager
  start_sni_host
  start_router_sim "$1" "$2"
  start_program "$1"
  wait_for 20 our_items >/dev/null ||
    fail "no item of the program's registered; the watcher has: $(sni_items | tr '\n' ' ')"
  service=$(our_items | head -n1)
  service=${service%/StatusNotifierItem}
  echo "registered: $service"
  icon_window() { sni_icon_window; }
  wait_for 10 has_icon || fail "no picture appeared in the panel"
}

# sni_property <service> <name>: a property of the item at that service, as gdbus prints it.
sni_property() {
  gdbus call --session -d "$1" -o /StatusNotifierItem \
    -m org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierItem "$2"
}
# sni_call <service> <method> <argument...>: calls a method of the item, as a host does.
sni_call() {
  local service=$1 method=$2
  shift 2
  gdbus call --session -d "$service" -o /StatusNotifierItem -m "org.kde.StatusNotifierItem.$method" "$@" >/dev/null
}

# The "X Y W H" of the picture in the notification-area plugin (it holds one item), nothing
# while it shows none. The plugin's window less its background is the picture less the one-pixel
# transparent rim that the program's icons have. The caller sets $work (a scratch folder); the
# pointer must not rest on the item, whose button then changes its background.
sni_icon_window() {
  local id x y w h tw th tx ty
  id=$(xdotool search --onlyvisible --classname wrapper-2.0 2>/dev/null | head -n1)
  [ -n "$id" ] || return 0
  read -r x y w h <<<"$(geometry_of "$id")"
  [ -n "$h" ] || return 0
  import -window root -crop "${w}x${h}+$x+$y" +repage "$work/plugin.png" 2>/dev/null || return 0
  read -r tw th tx ty <<<"$(convert "$work/plugin.png" -trim -format '%w %h %X %Y' info: 2>/dev/null)"
  ((tw >= 24 && th >= 24)) || return 0
  echo "$((x + tx - 1)) $((y + ty - 1)) 32 32"
}
