#!/usr/bin/env bash
# The whole application on a private X server with a tray and a session bus of its own: the
# tray icon, the launcher's shortcut, the calculator, opening an application, a second start
# and the quit by SIGTERM that writes every store. Usage: launcher_e2e.sh <VeskLauncher>
# [screenshot folder] [vesk_test_openbox]. Given the helper, the desktop runs openbox in its
# stock configuration, where the first-run window gets a frame and its close button, and the
# fresh data folder's own shortcut, Ctrl+Space, opens the panel (openbox keeps Alt+Space for
# its window menu). Ends only the processes it started, by their ids.
set -euo pipefail

if [ -z "${VESK_E2E_SESSION:-}" ]; then
  export VESK_E2E_SESSION=1
  exec "$(dirname "$0")/../support/on_private_bus" "$0" "$@"
fi

launcher="$1"
screenshots="${2:-$(dirname "$launcher")/screenshots}"
openbox="${3:-}"
mkdir -p "$screenshots"
source "$(dirname "$0")/../support/private_x.sh"

# A private X server on the first free display.
vesk_private_x || fail "Xvfb did not start"

shots=""
if [ -n "$openbox" ]; then
  shots="_openbox"
  mkfifo "$work/openbox"
  "$openbox" >"$work/openbox" &
  pids+=($!)
  read -r -t 30 answer <"$work/openbox" && [ "$answer" = "ready" ] || fail "openbox did not start"
fi

# A fresh data folder, configuration and application list with one test application.
export HOME="$work/home"
export XDG_DATA_HOME="$work/data"
export XDG_CONFIG_HOME="$work/config"
export XDG_CACHE_HOME="$work/cache"
export XDG_DATA_DIRS="$work/system"
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_DIRS/applications"
marker="$work/opened"
cat > "$XDG_DATA_DIRS/applications/vesk-e2e-marker.desktop" <<ENTRY
[Desktop Entry]
Type=Application
Name=Zebra Marker Tool
Exec=touch $marker
ENTRY
export QT_QPA_PLATFORM=xcb

vesk_start_tray || fail "trayer did not start"

"$launcher" >"$work/launcher.log" 2>&1 &
app=$!
pids+=("$app")

# The tray icon is one of our windows, embedded in trayer's.
vesk_await 15 vesk_tray_icon_of "$app" || fail "the tray icon was not embedded in trayer"

# Under openbox the first-run window of the fresh data folder is framed, with a close button.
welcome=""
if [ -n "$openbox" ]; then
  framed_welcome() {
    welcome="$(xdotool search --all --pid "$app" --name "^Welcome to Vesk Launcher$" | head -n1)"
    [ -n "$welcome" ] && xprop -id "$welcome" _NET_FRAME_EXTENTS | grep -q "= "
  }
  vesk_await 15 framed_welcome || fail "the first-run window did not open with a frame"
  import -window "$welcome" "$screenshots/e2e_x11_first_run.png" || true
fi

unmapped() { ! vesk_panel_viewable; }

xdotool key ctrl+space
vesk_await 20 vesk_panel_shown || fail "the shortcut did not show the panel"

xdotool type --delay 30 "2+2"
sleep 0.5
import -window root "$screenshots/e2e_calculator$shots.png" || true
xdotool key Return
clipboard_is_four() { [ "$(xclip -o -selection clipboard)" = "4" ]; }
vesk_await 20 clipboard_is_four || fail "Return did not copy the calculator's result"

xdotool key ctrl+space
vesk_await 20 vesk_panel_shown || fail "the shortcut did not show the panel a second time"
xdotool type --delay 30 "Zebra Marker"
# The panel reads the keys in the order typed and answers each at once: Return acts on the rows
# of the whole name.
xdotool key Return
vesk_await 10 test -e "$marker" || fail "Return did not open the test application"

xdotool key ctrl+space
vesk_await 20 vesk_panel_shown || fail "the shortcut did not show the panel a third time"
xdotool key Escape
vesk_await 20 unmapped || fail "Escape did not hide the panel"

# The first-run window's close button (the right end of openbox's title bar) closes it and
# leaves the launcher running.
if [ -n "$welcome" ]; then
  eval "$(xwininfo -id "$welcome" | awk -F: '/Absolute upper-left X/{print "x=" $2+0} /Absolute upper-left Y/{print "y=" $2+0} /Width/{print "width=" $2+0}')"
  read -r left right top _ < <(xprop -id "$welcome" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  title=$((top - left))
  xdotool mousemove --sync $((x + width + right - left - title / 2)) $((y - top + left + title / 2)) click 1
  welcome_gone() { ! xwininfo -id "$welcome" | grep -q "IsViewable"; }
  vesk_await 20 welcome_gone || fail "the close button did not close the first-run window"
fi

"$launcher" >"$work/second.log" 2>&1 || fail "a second start ended with status $?: $(cat "$work/second.log")"
vesk_await 20 vesk_panel_viewable || fail "a second start did not show the running launcher"
kill -0 "$app" || fail "the first launcher ended"

kill -TERM "$app"
status=0
wait "$app" || status=$?
[ "$status" -eq 0 ] || fail "SIGTERM ended the launcher with status $status"

data="$XDG_DATA_HOME/Vesk Launcher"
[ "$(stat -c %a "$data")" = "700" ] || fail "the data folder is not 0700"
for name in settings.json snippets.json workflows.json; do
  [ -f "$data/$name" ] || fail "$name was not written"
  [ "$(stat -c %a "$data/$name")" = "600" ] || fail "$name is not 0600"
done
echo "launcher_e2e: passed"
