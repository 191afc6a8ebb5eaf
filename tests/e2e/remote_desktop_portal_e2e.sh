#!/usr/bin/env bash
# Text into a native window on GNOME (headless mutter), where only the desktop's RemoteDesktop
# portal types into native windows: a snippet chosen in the panel is pasted into the tests'
# native window (which pastes the clipboard on Ctrl+V) once the user has allowed remote
# interaction in the portal's dialog. The test answers the dialog as a user would, through the
# accessibility bus: first "Cancel", after which the text waits on the clipboard and the user is
# told "Copied — press Ctrl+V to paste"; then "Share", after which the snippet arrives, and
# the next one without a question. The user's own copy is on the clipboard again afterwards.
#   remote_desktop_portal_e2e.sh VeskLauncher   (VESK_WAYLAND_HELPERS names the tests' helpers)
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
# The user's own copy, which mutter hands to native windows too.
printf %s "the user's own copy" | xclip -selection clipboard -loops 0 >/dev/null 2>&1 &
pids+=($!)

shrug='¯\_(ツ)_/¯'
# The fresh data folder's starter snippet "Shrug", chosen in the panel with Enter typed through
# mutter's seat; the keyboard then goes back to the native window.
"$launcher" --show "snip Shrug" >"$work/launcher.log" 2>&1 &
app=$!
pids+=("$app")
choose_shrug() {
  vesk_await 30 vesk_panel_shown || fail "the panel was not shown with the keyboard"
  vesk_wayland_key Return
}
choose_shrug
vesk_wayland_consent cancel || fail "the RemoteDesktop portal asked nothing"
told() { grep -q "Copied — press Ctrl+V to paste" "$work/notifications.log"; }
vesk_await 30 told || fail "the user was not told to paste the snippet themselves"
[ "$(xclip -selection clipboard -o)" = "$shrug" ] || fail "the snippet is not on the clipboard for the user to paste"
! vesk_wayland_window_says "pasted: $shrug" || fail "the snippet was pasted although the user said no"

printf %s "the user's own copy" | xclip -selection clipboard -loops 0 >/dev/null 2>&1 &
pids+=($!)
vesk_await 30 vesk_wayland_window_holds_keyboard || fail "the native window did not get the keyboard back"
"$launcher" --show "snip Shrug" >>"$work/launcher.log" 2>&1 || fail "the second --show ended with status $?"
choose_shrug
vesk_wayland_consent share || fail "the RemoteDesktop portal did not ask again after a refusal"
vesk_await 30 vesk_wayland_window_says "pasted: $shrug" || fail "the snippet did not arrive in the native window"
restored() { [ "$(xclip -selection clipboard -o 2>/dev/null)" = "the user's own copy" ]; }
vesk_await 30 restored || fail "the clipboard was not restored (it holds '$(xclip -selection clipboard -o)')"

# The session the user allowed serves the next insertion without asking again.
vesk_await 30 vesk_wayland_window_holds_keyboard || fail "the native window did not get the keyboard back"
"$launcher" --show "snip Shrug" >>"$work/launcher.log" 2>&1 || fail "the third --show ended with status $?"
choose_shrug
pasted_twice() { [ "$(grep -cxF -- "pasted: $shrug" "$work/window.log")" = 2 ]; }
vesk_await 30 pasted_twice || fail "the second insertion did not arrive without a question"
echo "mutter: the snippet was pasted into a native window through the RemoteDesktop portal once the user allowed it"
