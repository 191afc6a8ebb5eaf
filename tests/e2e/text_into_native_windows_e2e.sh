#!/usr/bin/env bash
# Text into a native window on sway: a snippet chosen in the panel is pasted into foot through
# the compositor's virtual keyboard, with Shift+Insert, the chord of every terminal, which the
# launcher knows to use from foot's app_id in the compositor's toplevel list; the user's
# clipboard is the same afterwards. Terminals paste the primary selection on Shift+Insert: the
# launcher offers the text there through data control, which native windows see at once (sway
# hands an X11 program's selection to them only once an X11 window has the keyboard), and puts
# the user's copy back the same way. When foot reads nothing after the key (it is stopped), the
# snippet stays on the clipboard and the user is told which key pastes it.
# Usage: text_into_native_windows_e2e.sh VeskLauncher
set -euo pipefail
launcher="$1"
. "$(dirname "$0")/../support/wayland_session.sh"

vesk_wayland_session sway
vesk_everyday_home
export XDG_DATA_DIRS="$work/system"
mkdir -p "$XDG_DATA_DIRS/applications"
printf '[Desktop Entry]\nType=Application\nName=Foot\nExec=foot\n' >"$XDG_DATA_DIRS/applications/foot.desktop"
vesk_wayland_require foot wl-copy wl-paste xdotool dbus-monitor
dbus-monitor --session "interface='org.freedesktop.Notifications',member='Notify'" >"$work/notifications.log" 2>&1 &
pids+=($!)

# foot hands what is pasted to a program that writes it to a file as it comes.
typed="$work/typed"
: >"$typed"
foot sh -c "stty -icanon -echo; exec cat > '$typed'" >"$work/foot.log" 2>&1 &
foot=$!
pids+=("$foot")
vesk_await 30 vesk_wayland_sway_focused foot || fail "foot did not get the keyboard on sway"
wl-copy "the user's own copy"
shrug='¯\_(ツ)_/¯'

# The fresh data folder's starter snippet "Shrug", chosen in the panel (an X11 window on
# Xwayland, which XTest reaches while it has the focus).
"$launcher" --show "snip Shrug" >"$work/launcher.log" 2>&1 &
app=$!
pids+=("$app")
vesk_await 30 vesk_panel_shown || fail "the panel was not shown with the keyboard"
xdotool key Return
arrived() { [ "$(cat "$typed")" = "$shrug" ]; }
vesk_await 15 arrived || fail "the snippet did not arrive in foot (it holds '$(cat "$typed")')"
vesk_wayland_sway_focused foot || fail "foot lost the keyboard"
restored() { [ "$(wl-paste --no-newline)" = "the user's own copy" ]; }
vesk_await 30 restored || fail "the clipboard was not restored (it holds '$(wl-paste --no-newline)')"
# With no notification server on the bus, the launcher says it in a window of its own and on
# standard error instead.
told() { grep -qs "Copied — press Ctrl+Shift+V in a terminal, Ctrl+V elsewhere" "$work/notifications.log" "$work/launcher.log"; }
! told || fail "the user was told to paste a snippet that foot pasted"

kill -STOP "$foot"
"$launcher" --show "snip Shrug" >>"$work/launcher.log" 2>&1 || fail "--show ended with status $?"
vesk_await 30 vesk_panel_shown || fail "the panel was not shown over the stopped foot"
xdotool key Return
vesk_await 30 told || fail "the user was not told that the snippet nothing read waits on the clipboard"
[ "$(wl-paste --no-newline)" = "$shrug" ] || fail "the unread snippet is not on the clipboard (it holds '$(wl-paste --no-newline)')"
kill -CONT "$foot"
echo "sway: the snippet was pasted into foot through the virtual keyboard and the clipboard is the user's; one foot did not read stayed on the clipboard"
