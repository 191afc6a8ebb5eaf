#!/usr/bin/env bash
# Text into a native window on GNOME (headless mutter), where only the desktop's RemoteDesktop
# portal types into native windows: a snippet chosen in the panel while the tests' native
# window (which pastes the clipboard on Ctrl+V) had the keyboard makes the portal ask the user.
# The test answers the dialog as a user would, through the accessibility bus, with "Cancel":
# nothing is pasted, the snippet waits on the clipboard and the user is told "Copied — press
# Ctrl+V to paste".
#   remote_desktop_portal_refused_e2e.sh VeskLauncher   (VESK_WAYLAND_HELPERS names the tests' helpers)
set -euo pipefail
launcher="$1"
. "$(dirname "$0")/../support/wayland_session.sh"
vesk_wayland_session mutter
vesk_wayland_require busctl dbus-monitor xclip xdotool
vesk_everyday_home
export XDG_DATA_DIRS="$work/system"
mkdir -p "$XDG_DATA_DIRS/applications"

dbus-monitor --session "interface='org.freedesktop.Notifications',member='Notify'" >"$work/notifications.log" 2>&1 &
pids+=($!)
vesk_wayland_window
# The user's own copy, which the snippet replaces when the user is to paste it.
printf %s "the user's own copy" | xclip -selection clipboard -loops 0 >/dev/null 2>&1 &
pids+=($!)

shrug='¯\_(ツ)_/¯'
# The fresh data folder's starter snippet "Shrug", chosen in the panel with Enter typed through
# mutter's seat; the keyboard then goes back to the native window.
"$launcher" --show "snip Shrug" >"$work/launcher.log" 2>&1 &
app=$!
pids+=("$app")
vesk_await 30 vesk_panel_shown || fail "the panel was not shown with the keyboard"
vesk_wayland_key Return
vesk_wayland_consent cancel || fail "the RemoteDesktop portal asked nothing"
told() { grep -q "Copied — press Ctrl+V to paste" "$work/notifications.log"; }
vesk_await 30 told || fail "the user was not told to paste the snippet themselves"
[ "$(xclip -selection clipboard -o)" = "$shrug" ] || fail "the snippet is not on the clipboard for the user to paste"
! vesk_wayland_window_says "pasted: $shrug" || fail "the snippet was pasted although the user said no"

echo "mutter: the RemoteDesktop portal asked, and the user who said no was told to paste the snippet themselves"
