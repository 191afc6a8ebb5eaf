# Sourced by the end-to-end scripts of text into a native window on GNOME (headless mutter),
# where only the desktop's RemoteDesktop portal types into native windows: the session, the
# desktop's notifications in $work/notifications.log, the tests' native window (which pastes
# the clipboard on Ctrl+V and Shift+Insert) holding the keyboard, and the user's own copy on the
# clipboard. GNOME does not say which application a native window belongs to, so the launcher
# pastes with Shift+Insert there, the key of terminals and text fields alike.
#   choose_shrug      starts the launcher ($app) with the panel on the fresh data folder's
#                     starter snippet "Shrug" and chooses it with Enter typed through mutter's seat
#   told              whether the user was told "Copied — press Ctrl+Shift+V in a terminal,
#                     Ctrl+V elsewhere"
. "$(dirname "$0")/../support/wayland_session.sh"
vesk_wayland_session mutter
vesk_wayland_require busctl dbus-monitor xclip xdotool
vesk_everyday_home
export XDG_DATA_DIRS="$work/system"
mkdir -p "$XDG_DATA_DIRS/applications"

dbus-monitor --session "interface='org.freedesktop.Notifications',member='Notify'" >"$work/notifications.log" 2>&1 &
pids+=($!)
vesk_wayland_window
printf %s "the user's own copy" | xclip -selection clipboard -loops 0 >/dev/null 2>&1 &
pids+=($!)

shrug='¯\_(ツ)_/¯'
choose_shrug() {
  "$launcher" --show "snip Shrug" >"$work/launcher.log" 2>&1 &
  app=$!
  pids+=("$app")
  vesk_await 30 vesk_panel_shown || fail "the panel was not shown with the keyboard"
  vesk_wayland_key Return
}
# With no notification server on the bus, the launcher says it in a window of its own and on
# standard error instead.
told() { grep -qs "Copied — press Ctrl+Shift+V in a terminal, Ctrl+V elsewhere" "$work/notifications.log" "$work/launcher.log"; }
