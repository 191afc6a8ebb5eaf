# Sourced by the end-to-end scripts that run the application in a Wayland session of their own:
# a private session bus, a runtime folder, one headless compositor with Xwayland, and the
# processes started (ended by id, with their process groups, on exit). Call
# vesk_wayland_session after sourcing; it also brings private_x.sh's helpers (vesk_await,
# fail, vesk_everyday_home).
#
# VESK_WAYLAND_HELPERS names the folder of the test helpers built in tests/e2e
# (vesk_test_wayland_window, vesk_test_mutter_keyboard); CMake sets it for the Wayland tests.
#
#   vesk_wayland_session sway|kwin|mutter|weston
#       Starts the session and exports WAYLAND_DISPLAY, DISPLAY (its Xwayland), XDG_RUNTIME_DIR,
#       DBUS_SESSION_BUS_ADDRESS, XDG_CURRENT_DESKTOP and XDG_SESSION_TYPE=wayland (SWAYSOCK on
#       sway). Returns once the compositor and Xwayland answer and the seat has its keyboard.
#       Ends the script with status 77 and the reason when the compositor cannot run here.
#   vesk_wayland_window [PROGRAM [TITLE]]
#       Starts the tests' native window (vesk_test_wayland_window) and returns once it is shown
#       and, where the seat has a keyboard (all but weston), holds it. Its reports go to
#       $work/window.log: "focus-in", "focus-out", "typed: TEXT"; $window is its pid.
#   vesk_wayland_window_says LINE   whether the native window reported LINE (a whole line).
#   vesk_wayland_terminal
#       Starts foot (weston-terminal on kwin, where foot 1.13 crashes) and returns once it is
#       shown with the keyboard where the compositor tells (sway, kwin), else once it runs. What
#       is typed or pasted into it goes, as it comes, to $work/terminal-typed.
#   vesk_wayland_terminal_holds TEXT   whether the terminal was given exactly TEXT.
#   vesk_wayland_kwin_run SCRIPT
#       Runs the JavaScript SCRIPT as a KWin script (each call a script of its own), as a user's
#       own KWin scripts run; returns once KWin has started it.
#   vesk_wayland_bind KEYS COMMAND...
#       Binds KEYS in sway (a runtime `bindsym KEYS exec ...`, as a user's configuration line
#       would); each press runs COMMAND as the test's user, in the test's environment (sway's
#       own commands run as its account, which cannot reach the test's programs).
#   vesk_wayland_type TEXT      types through the compositor's seat (sway: wtype, whose each
#       run is a keyboard of its own, so the focused window sees the keyboard leave and come
#       back; mutter: the session's RemoteDesktop keyboard). Not on kwin and weston.
#   vesk_wayland_key NAME       presses a key the same way (Return, Escape, Tab, BackSpace, space)
#   vesk_wayland_ctrl NAME      presses Ctrl+NAME the same way
#   vesk_wayland_history_follows HISTORY
#       Copies "ready N" through wl-copy until the launcher's clipboard history (the file HISTORY)
#       holds one: from then on the launcher follows the clipboard (a copy made before is the
#       content it finds at start, which it never records). Returns 1 when none arrives in 60 s.
#   vesk_wayland_consent cancel|share
#       Answers the desktop's RemoteDesktop consent dialog (xdg-desktop-portal-gnome's, on
#       mutter) as a user would, through the accessibility bus: presses Cancel, or turns on
#       "Allow remote interaction" and presses Share once the dialog lets it. Returns 1 when no
#       such dialog shows within 30 seconds.
#   vesk_wayland_screenshot FOLDER NAME
#       Saves the whole screen as FOLDER/NAME.png (grim on sway, weston-screenshooter on
#       weston); returns 1 on kwin and mutter, whose screens no tool here reads: take X11
#       windows there with `import -window ID`.
#
# Each compositor's needs: sway refuses root, so it runs as the account vesk-compositor
# (scripts/bootstrap) with a runtime folder it owns, and lets root onto its Xwayland; the
# test's own runtime folder links to its socket. kwin_wayland runs from a copy without the file
# capability of the packaged binary (a container refuses it). kwin and mutter need the session
# bus; weston and mutter are told nothing else. Everything else runs as the test's user.

. "$(dirname "${BASH_SOURCE[0]}")/private_x.sh"
. "$(dirname "${BASH_SOURCE[0]}")/private_bus.sh"

vesk_wayland_session() {
  compositor="$1"
  work="$(mktemp -d)"
  chmod 711 "$work"  # the compositor's account reaches its own folder inside
  pids=()
  groups=()
  trap vesk_wayland_cleanup EXIT
  # A signal (ctest's timeout, Ctrl+C) ends the script through its EXIT trap too.
  trap 'exit 143' TERM
  trap 'exit 130' INT
  trap 'exit 129' HUP
  mkdir -m 700 "$work/runtime"
  export XDG_RUNTIME_DIR="$work/runtime" XDG_SESSION_TYPE=wayland
  unset WAYLAND_DISPLAY DISPLAY XAUTHORITY SWAYSOCK
  vesk_wayland_bus || vesk_wayland_skip "could not start a private session bus"
  case "$compositor" in
    sway) vesk_wayland_start_sway ;;
    kwin) vesk_wayland_start_kwin ;;
    mutter) vesk_wayland_start_mutter ;;
    weston) vesk_wayland_start_weston ;;
    *) fail "no compositor named '$compositor' (sway, kwin, mutter or weston)" ;;
  esac
  vesk_await 30 vesk_wayland_answers || fail "$compositor did not answer on $XDG_RUNTIME_DIR/$WAYLAND_DISPLAY"
  vesk_await 30 test -s "$work/x-display" || fail "$compositor did not start Xwayland"
  DISPLAY="$(cat "$work/x-display")"
  export DISPLAY
  vesk_await 30 xdpyinfo || fail "Xwayland on $DISPLAY does not let the test in"
  [ "$compositor" != mutter ] || vesk_wayland_mutter_keyboard
  # Services the bus starts (the portals) run in this session.
  dbus-update-activation-environment WAYLAND_DISPLAY DISPLAY XDG_RUNTIME_DIR XDG_CURRENT_DESKTOP XDG_SESSION_TYPE \
    ${XAUTHORITY:+XAUTHORITY} || fail "the session bus did not take the session's environment"
}

# A session bus that also lets the compositor's account in, as a user's own bus would.
vesk_wayland_bus() {
  cat >"$work/bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <include>/usr/share/dbus-1/session.conf</include>
  <listen>unix:path=$work/bus</listen>
  <policy context="default"><allow user="*"/></policy>
</busconfig>
EOF
  vesk_bus_start "$work" "$work/bus.conf"
}

# Runs "$@" as a process group of its own, so that the compositor's children (Xwayland, the
# announcer) end with it; output goes to $work/$name.log.
vesk_wayland_spawn() {
  local name="$1"; shift
  setsid "$@" >"$work/$name.log" 2>&1 &
  groups+=($!)
}

# Written for the compositors to run once Xwayland is up: lets the test's user onto it and
# writes its display name to $work/x-display. mutter ends when the program it started ends, so
# it then waits for its standard input, which never closes, until the session ends.
vesk_wayland_announcer() {
  cat >"$work/announce" <<EOF
#!/bin/sh
for _ in \$(seq 300); do xhost +si:localuser:$(id -un) >/dev/null 2>&1 && break; sleep 0.1; done
echo "\$DISPLAY" > "$work/x-display.new" && mv "$work/x-display.new" "$work/x-display"
[ "\${1:-}" = stay ] && exec sleep infinity
exit 0
EOF
  chmod 755 "$work/announce"
}

vesk_wayland_skip() {
  echo "$(basename "$0" .sh): SKIPPED: $compositor cannot run here: $*" >&2
  exit 77
}

vesk_wayland_require() {
  local program
  for program in "$@"; do
    command -v "$program" >/dev/null 2>&1 || vesk_wayland_skip "$program is not installed (scripts/bootstrap installs it)"
  done
}

vesk_wayland_start_sway() {
  vesk_wayland_require sway swaymsg Xwayland xhost wtype
  id vesk-compositor >/dev/null 2>&1 || vesk_wayland_skip "sway refuses root and the account vesk-compositor is missing (run scripts/bootstrap)"
  local runtime="$work/sway-runtime"
  mkdir -m 700 "$runtime" && chown vesk-compositor: "$runtime"
  vesk_wayland_announcer
  cp "$work/announce" "$runtime/announce" && chown vesk-compositor: "$runtime/announce"
  # The announcer writes where the compositor's account may: its own runtime folder.
  sed -i "s|$work/x-display|$runtime/x-display|g" "$runtime/announce"
  cat >"$work/sway.conf" <<EOF
xwayland enable
output HEADLESS-1 resolution 1280x800
exec $runtime/announce
EOF
  chmod 644 "$work/sway.conf"
  export XDG_CURRENT_DESKTOP=sway
  vesk_wayland_spawn sway setpriv --reuid vesk-compositor --regid vesk-compositor --clear-groups \
    env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$runtime" XDG_RUNTIME_DIR="$runtime" \
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman sway -c "$work/sway.conf"
  vesk_await 30 vesk_wayland_sway_socket || fail "sway made no socket"
  ln -s "$runtime/$(vesk_wayland_sway_socket)" "$XDG_RUNTIME_DIR/wayland-1"
  export WAYLAND_DISPLAY=wayland-1 SWAYSOCK
  SWAYSOCK="$(ls "$runtime"/sway-ipc.*.sock)"
  vesk_await 30 test -s "$runtime/x-display" && cp "$runtime/x-display" "$work/x-display"
  # Headless sway has no keyboard, and its seat offers windows none until one exists: a
  # virtual keyboard held for the session (an hour of wtype's sleep) is the seat's keyboard.
  wtype -s 3600000 "" >"$work/keyboard.log" 2>&1 &
  pids+=($!)
}
vesk_wayland_sway_socket() { (cd "$work/sway-runtime" && ls wayland-[0-9]*) 2>/dev/null | grep -vx '.*\.lock' | head -n1 | grep .; }

vesk_wayland_start_kwin() {
  vesk_wayland_require kwin_wayland Xwayland xhost dbus-send
  # The packaged binary carries cap_sys_resource, which a container may refuse to grant: a
  # plain copy carries no capability.
  cp /usr/bin/kwin_wayland "$work/kwin_wayland"
  vesk_wayland_announcer
  export XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true KDE_SESSION_VERSION=5
  # Screenshots are asked for over D-Bus by the test, which no desktop entry authorises.
  KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 vesk_wayland_spawn kwin "$work/kwin_wayland" --virtual --xwayland \
    --socket wayland-1 --width 1280 --height 800 "$work/announce"
  export WAYLAND_DISPLAY=wayland-1
  # A KWin script reports each window KWin activates to its log, the test's view of focus.
  cat >"$work/kwin-active.js" <<'EOF'
function report(client) {
  print("vesk-active: " + (client ? client.resourceClass : "none"));
  print("vesk-active-caption: " + (client ? client.caption : "none"));
}
workspace.clientActivated.connect(report);
report(workspace.activeClient);
EOF
  vesk_await 30 dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
    org.kde.kwin.Scripting.loadScript "string:$work/kwin-active.js" string:vesk-active || fail "KWin took no script"
  dbus-send --session --print-reply --dest=org.kde.KWin /Scripting org.kde.kwin.Scripting.start >/dev/null ||
    fail "KWin ran no script"
  vesk_await 30 grep -q "vesk-active:" "$work/kwin.log" || fail "KWin's script did not report"
}

vesk_wayland_start_mutter() {
  vesk_wayland_require mutter Xwayland xhost
  vesk_wayland_announcer
  export XDG_CURRENT_DESKTOP=GNOME
  # mutter reads its settings from a folder of the test's own, not the machine's. The test's
  # keyboard presses and releases each key in calls of its own, which a busy machine can hold
  # apart for longer than the repeat delay: keys do not repeat here, so that what the test types
  # is what arrives.
  mkdir -p "$work/mutter-config/glib-2.0/settings"
  printf '[org/gnome/desktop/peripherals/keyboard]\nrepeat=false\n' >"$work/mutter-config/glib-2.0/settings/keyfile"
  # mutter starts Xwayland with the session and runs the program after "--" once it is up.
  vesk_wayland_spawn mutter env GSETTINGS_BACKEND=keyfile XDG_CONFIG_HOME="$work/mutter-config" mutter --headless --wayland --virtual-monitor 1280x800 --wayland-display wayland-1 \
    -- "$work/announce" stay
  export WAYLAND_DISPLAY=wayland-1
}

# Headless mutter's seat has no keyboard: a RemoteDesktop session gives it one, which also
# types for the test (vesk_test_mutter_keyboard, commands on $vesk_keyboard).
vesk_wayland_mutter_keyboard() {
  local program="${VESK_WAYLAND_HELPERS:-}/vesk_test_mutter_keyboard"
  [ -x "$program" ] || { echo "wayland_session: no keyboard on mutter (VESK_WAYLAND_HELPERS names no helpers)" >&2; return 0; }
  mkfifo "$work/keyboard-commands"
  "$program" <"$work/keyboard-commands" >"$work/keyboard.log" 2>&1 &
  pids+=($!)
  exec {vesk_keyboard}>"$work/keyboard-commands"
  vesk_await 30 grep -qx ready "$work/keyboard.log" || fail "mutter's RemoteDesktop gave no keyboard"
}
vesk_wayland_mutter_keys() {
  [ -n "${vesk_keyboard:-}" ] || fail "mutter has no keyboard in this session"
  local before
  before="$(vesk_wayland_mutter_keys_done)"
  echo "$*" >&"$vesk_keyboard"
  vesk_await 30 vesk_wayland_mutter_keys_done_since "$before" || fail "mutter's keyboard did not do '$*'"
}
vesk_wayland_mutter_keys_done() { grep -cx done "$work/keyboard.log" || true; }
vesk_wayland_mutter_keys_done_since() { [ "$(vesk_wayland_mutter_keys_done)" -gt "$1" ]; }

vesk_wayland_start_weston() {
  vesk_wayland_require weston Xwayland xhost
  vesk_wayland_announcer
  printf '[core]\nidle-time=0\n[autolaunch]\npath=%s\n' "$work/announce" >"$work/weston.ini"
  export XDG_CURRENT_DESKTOP=weston
  # --debug lets weston-screenshooter read the screen.
  vesk_wayland_spawn weston weston --backend=headless-backend.so --use-pixman --xwayland --socket=wayland-1 \
    --width=1280 --height=800 --config="$work/weston.ini" --debug
  export WAYLAND_DISPLAY=wayland-1
}

vesk_wayland_answers() { [ -n "${WAYLAND_DISPLAY:-}" ] && timeout 5 wayland-info >/dev/null 2>&1; }

vesk_wayland_window() {
  local program="${1:-${VESK_WAYLAND_HELPERS:-}/vesk_test_wayland_window}" title="${2:-Vesk test window}"
  : >"$work/window.log"
  "$program" "$title" >"$work/window.log" 2>&1 &
  window=$!
  pids+=("$window")
  vesk_await 30 vesk_wayland_window_shown_or_ended || fail "the native window was not shown on $compositor"
  vesk_wayland_window_says mapped || fail "the native window ended before it was shown on $compositor"
  vesk_wayland_has_keyboard || return 0
  vesk_await 30 vesk_wayland_window_holds_keyboard || fail "the native window did not get the keyboard on $compositor"
}
# Whether the compositor's seat has a keyboard: sway's and mutter's are the session's virtual
# keyboards, kwin's virtual seat has one; headless weston has none, so no window there holds it.
vesk_wayland_has_keyboard() { [ "$compositor" = sway ] || [ "$compositor" = kwin ] || [ -n "${vesk_keyboard:-}" ]; }
vesk_wayland_window_shown_or_ended() { vesk_wayland_window_says mapped || ! kill -0 "$window" 2>/dev/null; }
vesk_wayland_window_says() { grep -qxF -- "$1" "$work/window.log"; }
vesk_wayland_window_holds_keyboard() { grep -x 'focus-in\|focus-out' "$work/window.log" | tail -n1 | grep -qx focus-in; }

vesk_wayland_terminal() {
  local terminal=foot
  [ "$compositor" = kwin ] && terminal=weston-terminal
  vesk_wayland_require "$terminal"
  rm -f "$work/terminal-runs"
  : >"$work/terminal-typed"
  local shell="stty -icanon -echo; touch '$work/terminal-runs'; exec cat > '$work/terminal-typed'"
  if [ "$terminal" = foot ]; then
    foot sh -c "$shell" >"$work/terminal.log" 2>&1 &
  else
    printf '#!/bin/sh\n%s\n' "$shell" >"$work/terminal-shell"
    chmod 755 "$work/terminal-shell"
    weston-terminal --shell="$work/terminal-shell" >"$work/terminal.log" 2>&1 &
  fi
  terminal_pid=$!
  pids+=("$terminal_pid")
  case "$compositor" in
    sway) vesk_await 30 vesk_wayland_sway_focused foot ||
      fail "foot did not get the keyboard on sway: '$(vesk_wayland_sway_focused_app title)' holds it" ;;
    kwin) vesk_await 30 vesk_wayland_kwin_active org.freedesktop.weston.wayland-terminal || fail "weston-terminal was not activated on kwin" ;;
    mutter) vesk_await 30 test -e "$work/terminal-runs" || fail "foot did not start on mutter"
      # mutter tells no program which native window is active; X11 windows lose the focus to it.
      vesk_await 30 vesk_wayland_x11_unfocused || fail "foot did not get the keyboard on mutter: X11's focus stays on $(xdotool getwindowfocus getwindowname)" ;;
    *) vesk_await 30 test -e "$work/terminal-runs" || fail "$terminal did not start on $compositor" ;;
  esac
}

vesk_wayland_terminal_holds() { [ "$(cat "$work/terminal-typed")" = "$1" ]; }

# Whether sway's focused window has the app_id $1.
vesk_wayland_sway_focused() { [ "$(vesk_wayland_sway_focused_app)" = "$1" ]; }
# The app_id (or X11 class) of sway's focused window; with "title", its title.
vesk_wayland_sway_focused_app() {
  swaymsg -t get_tree | python3 -c '
import json, sys
def walk(node):
    yield node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from walk(child)
for node in walk(json.load(sys.stdin)):
    if node.get("focused") and node.get("type") in ("con", "floating_con"):
        if sys.argv[1:] == ["title"]:
            print(node.get("name") or "")
        else:
            print(node.get("app_id") or (node.get("window_properties") or {}).get("class", ""))' "$@"
}
# Whether the window the compositor last gave the keyboard has the title $1 (sway and kwin; on
# mutter, X11 windows only): a window a program maps is there for X11 clients before the
# compositor shows and focuses it.
vesk_wayland_focused_title() { [ "$(vesk_wayland_focused_window_title)" = "$1" ]; }
# The title of that window, for the test's word on it (on mutter, empty while a native window
# holds the keyboard).
vesk_wayland_focused_window_title() {
  case "$compositor" in
    sway) vesk_wayland_sway_focused_app title ;;
    kwin) vesk_wayland_kwin_reported vesk-active-caption ;;
    mutter) xdotool getwindowfocus getwindowname 2>/dev/null ;;
    *) fail "the focused window is known on sway, kwin and mutter only" ;;
  esac
}
# Whether no X11 window has the input focus: a native window holds the keyboard, or none does.
vesk_wayland_x11_unfocused() { ! xdotool getwindowfocus >/dev/null 2>&1; }
vesk_wayland_kwin_run() {
  vesk_wayland_kwin_scripts=$((${vesk_wayland_kwin_scripts:-0} + 1))
  local name="vesk-test-$vesk_wayland_kwin_scripts"
  printf '%s\n' "$1" >"$work/$name.js"
  dbus-send --session --print-reply --dest=org.kde.KWin /Scripting org.kde.kwin.Scripting.loadScript \
    "string:$work/$name.js" "string:$name" >/dev/null || fail "KWin did not load the script $name"
  dbus-send --session --print-reply --dest=org.kde.KWin /Scripting org.kde.kwin.Scripting.start >/dev/null ||
    fail "KWin did not start the script $name"
}
# What KWin's script last reported under the label $1: vesk-active (the resource class of the
# window KWin activated) or vesk-active-caption (its title).
vesk_wayland_kwin_reported() { grep "^js: $1: " "$work/kwin.log" | tail -n1 | sed "s/^js: $1: //"; }
# Whether the last window KWin activated has the resource class $1.
vesk_wayland_kwin_active() { [ "$(vesk_wayland_kwin_reported vesk-active)" = "$1" ]; }
# The class and title of the last window KWin activated, for a test's message.
vesk_wayland_kwin_active_window() {
  printf '%s "%s"' "$(vesk_wayland_kwin_reported vesk-active)" "$(vesk_wayland_kwin_reported vesk-active-caption)"
}

vesk_wayland_bind() {
  [ "$compositor" = sway ] || fail "key bindings are made through sway only"
  local keys="$1"; shift
  local fifo
  fifo="$work/sway-runtime/binding-$(printf '%s' "$keys" | tr -c 'a-zA-Z0-9' '_')"
  mkfifo -m 622 "$fifo"
  (while :; do
    read -r _ <"$fifo" || continue
    "$@" >>"$work/binding.log" 2>&1 || echo "$keys: '$*' ended with status $?" >>"$work/binding.log"
  done) &
  pids+=($!)
  swaymsg "bindsym $keys exec echo pressed > $fifo" >/dev/null || fail "sway did not take the binding $keys"
}

vesk_wayland_type() {
  case "$compositor" in
    sway) wtype "$1" ;;
    mutter) vesk_wayland_mutter_keys "type $1" ;;
    *) fail "typing through the compositor works on sway and mutter only" ;;
  esac
}
vesk_wayland_key() {
  case "$compositor" in
    sway) wtype -k "$1" ;;
    mutter) vesk_wayland_mutter_keys "key $1" ;;
    *) fail "keys through the compositor work on sway and mutter only" ;;
  esac
}
vesk_wayland_ctrl() {
  case "$compositor" in
    sway) wtype -M ctrl -k "$1" -m ctrl ;;
    mutter) vesk_wayland_mutter_keys "ctrl $1" ;;
    *) fail "keys through the compositor work on sway and mutter only" ;;
  esac
}

vesk_wayland_history_follows() {
  vesk_wayland_history="$1" vesk_wayland_tries=0
  vesk_await 60 vesk_wayland_ready_copy_recorded
}
vesk_wayland_ready_copy_recorded() {
  vesk_wayland_tries=$((vesk_wayland_tries + 1))
  wl-copy -- "ready $vesk_wayland_tries" || return 1
  sleep 0.5
  [ -f "$vesk_wayland_history" ] && grep -q '"ready ' "$vesk_wayland_history"
}

vesk_wayland_consent() {
  local address
  address="$(dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress |
    sed -n 's/^ *string "\(.*\)"$/\1/p')"
  [ -n "$address" ] || fail "the session bus gave no accessibility bus"
  # GTK 4 names a button by its mnemonic label and its text.
  case "$1" in
    cancel) vesk_await 30 vesk_wayland_a11y_press "$address" button "_Cancel Cancel" ;;
    share)
      vesk_await 30 vesk_wayland_a11y_press "$address" switch "Allow remote interaction" || return 1
      vesk_await 30 vesk_wayland_a11y_sensitive "$address" button "_Share Share" ||
        fail "the consent dialog kept Share disabled after remote interaction was allowed"
      vesk_wayland_a11y_press "$address" button "_Share Share"
      ;;
    *) fail "vesk_wayland_consent answers cancel or share" ;;
  esac
}
# Whether the accessible with the role name ROLE and the name NAME takes input now (its state
# holds SENSITIVE, bit 24 of the first word).
vesk_wayland_a11y_sensitive() {
  local address="$1" found state
  found="$(vesk_wayland_a11y_find "$address" org.a11y.atspi.Registry /org/a11y/atspi/accessible/root "$2" "$3" | head -n1)"
  [ -n "$found" ] || return 1
  # shellcheck disable=SC2086  # "BUS PATH"; GetState answers 'au 2 LOW HIGH'
  state="$(busctl --address="$address" call $found org.a11y.atspi.Accessible GetState | cut -d' ' -f3)"
  (((state >> 24) & 1))
}
# Performs the first action of the accessible with the role name ROLE and the name NAME.
vesk_wayland_a11y_press() {
  local address="$1" found
  found="$(vesk_wayland_a11y_find "$address" org.a11y.atspi.Registry /org/a11y/atspi/accessible/root "$2" "$3" | head -n1)"
  [ -n "$found" ] || return 1
  # shellcheck disable=SC2086  # "BUS PATH"
  busctl --address="$address" call $found org.a11y.atspi.Action DoAction i 0 >/dev/null
}
# Prints "BUS PATH" of each accessible at or under BUS PATH with the role name ROLE and the name NAME.
vesk_wayland_a11y_find() {
  local address="$1" bus="$2" path="$3" role="$4" name="$5" children i
  [ "$(busctl --address="$address" get-property "$bus" "$path" org.a11y.atspi.Accessible Name 2>/dev/null)" = "s \"$name\"" ] &&
    [ "$(busctl --address="$address" call "$bus" "$path" org.a11y.atspi.Accessible GetRoleName 2>/dev/null)" = "s \"$role\"" ] &&
    echo "$bus $path"
  # GetChildren answers 'a(so) COUNT "BUS" "PATH" ...'; names and paths hold no spaces.
  read -r -a children < <(busctl --address="$address" call "$bus" "$path" org.a11y.atspi.Accessible GetChildren 2>/dev/null | tr -d '"')
  for ((i = 2; i + 1 < ${#children[@]}; i += 2)); do
    vesk_wayland_a11y_find "$address" "${children[i]}" "${children[i + 1]}" "$role" "$name"
  done
}

vesk_wayland_screenshot() {
  local folder="$1" name="$2"
  mkdir -p "$folder"
  case "$compositor" in
    sway) grim "$folder/$name.png" ;;
    weston) (cd "$work" && rm -f wayland-screenshot-*.png && weston-screenshooter >/dev/null 2>&1 &&
      mv wayland-screenshot-*.png "$folder/$name.png") ;;
    *) return 1 ;;
  esac
}

vesk_wayland_cleanup() {
  local pid
  [ -z "${vesk_keyboard:-}" ] || exec {vesk_keyboard}>&-
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${groups[@]}"; do kill -- "-$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}" "${groups[@]}"; do wait "$pid" 2>/dev/null || true; done
  # The services the bus started run in the session's runtime folder too (the document portal
  # mounts its file system there), which could not be removed under a mount.
  vesk_bus_end "$work/runtime"
  rm -rf "$work"
}
