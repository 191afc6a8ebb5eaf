#!/usr/bin/env bash
# "VeskLauncher --toggle" started the way a launcher of the desktop starts it, with a startup
# id that carries the time of the user's action, while an xterm under openbox has the keyboard
# and Settings is open behind it: the running copy's panel comes up with the keyboard and takes
# a typed sum, Return gives the keyboard back to the xterm; the panel in front goes with the
# next --toggle. Usage: toggle_focus_e2e.sh <VeskLauncher> <vesk_test_openbox> <vesk_test_server_time>
# [screenshot folder]. Ends only the processes it started, by their ids.
set -euo pipefail

if [ -z "${VESK_E2E_SESSION:-}" ]; then
  export VESK_E2E_SESSION=1
  exec "$(dirname "$0")/../support/on_private_bus" "$0" "$@"
fi

launcher="$1"
openbox="$2"
server_time="$3"
screenshots="${4:-$(dirname "$launcher")/screenshots}"
mkdir -p "$screenshots"
source "$(dirname "$0")/../support/private_x.sh"

vesk_private_x || fail "Xvfb did not start"
vesk_everyday_home
export XDG_DATA_DIRS="$work/system" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_DATA_DIRS/applications"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# An X11 session, whatever the session this test was started from.
unset WAYLAND_DISPLAY XDG_SESSION_TYPE QT_QPA_PLATFORM DESKTOP_STARTUP_ID XDG_ACTIVATION_TOKEN
vesk_start_tray || fail "trayer did not start"
mkfifo "$work/openbox"
"$openbox" >"$work/openbox" &
pids+=($!)
read -r -t 30 answer <"$work/openbox" && [ "$answer" = "ready" ] || fail "openbox did not start"

"$launcher" >"$work/launcher.log" 2>&1 &
app=$!
pids+=("$app")
vesk_await 20 vesk_bus_owned || fail "the launcher did not start"

# Settings is open behind; the user works in an xterm, clicked into it, which writes what is
# typed into it to a file.
"$launcher" --settings || fail "--settings ended with status $?"
settings_shown() { xdotool search --all --onlyvisible --pid "$app" --name "^Vesk Launcher Settings$" >/dev/null; }
vesk_await 20 settings_shown || fail "the settings window did not show"
typed="$work/typed"
: >"$typed"
xterm -geometry 80x24+40+60 -e sh -c "stty -icanon -echo; exec cat > '$typed'" >/dev/null 2>&1 &
term=$!
pids+=("$term")
vesk_await 10 xdotool search --pid "$term" || fail "xterm showed no window"
terminal="$(xdotool search --pid "$term" | head -n1)"
xterm_focused() { [ "$(xdotool getwindowfocus -f)" = "$terminal" ]; }
vesk_await 10 xdotool mousemove --window "$terminal" 60 60 click 1 && vesk_await 10 xterm_focused ||
  fail "the xterm did not take the keyboard"

DESKTOP_STARTUP_ID="vesk-test-$$-toggle_TIME$("$server_time")" "$launcher" --toggle ||
  fail "--toggle ended with status $?"
vesk_await 10 vesk_panel_shown || fail "--toggle did not bring the panel up with the keyboard (focus: $(xdotool getwindowfocus -f), panel: $(vesk_panel))"
import -window root "$screenshots/toggle_focus_openbox.png" || true
# The keys go to the panel: Return on a sum copies its answer.
xdotool type --delay 20 "6*7"
xdotool key Return
clipboard_is() { [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$1" ]; }
vesk_await 5 clipboard_is 42 || fail "the keys typed after --toggle did not reach the panel"
# The panel went with Return: the keyboard is back in the xterm, not in Settings.
vesk_await 10 xterm_focused || fail "the keyboard went to $(xdotool getwindowfocus -f), not back to the xterm"
xdotool type --delay 20 "next keys"
typed_is() { [ "$(cat "$typed")" = "$1" ]; }
vesk_await 10 typed_is "next keys" || fail "the keys typed after the panel did not reach the xterm (it holds '$(cat "$typed")')"

# Return hid the panel; shown again the same way, the panel in front goes with the next --toggle.
DESKTOP_STARTUP_ID="vesk-test-$$-again_TIME$("$server_time")" "$launcher" --toggle
vesk_await 10 vesk_panel_shown || fail "a second --toggle did not bring the panel up with the keyboard"
"$launcher" --toggle
hidden() { ! vesk_panel_viewable; }
vesk_await 5 hidden || fail "--toggle did not hide the panel in front"
echo "toggle_focus_e2e: passed"
