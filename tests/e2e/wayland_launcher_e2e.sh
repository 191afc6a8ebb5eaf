#!/usr/bin/env bash
# The launcher as a user starts it in a Wayland session, on one headless compositor with
# Xwayland (tests/support/wayland_session.sh), with a fresh data folder: the first-run window
# shows, then with a native window holding the keyboard the desktop's own shortcut runs
# `VeskLauncher --toggle`, and the panel takes the keyboard from the native window; a query
# typed through the compositor and Enter open an application, and the keyboard goes back.
#   sway    the shortcut is a `bindsym ctrl+space exec VeskLauncher --toggle`, pressed through
#           the compositor; the query is typed through it.
#   mutter  `--toggle` runs as GNOME's shortcut daemon runs it (a bare mutter runs none); the
#           query is typed through mutter's RemoteDesktop keyboard.
#   kwin    `--toggle` runs as the desktop's shortcut daemon runs it; the query is typed into
#           the panel's X11 window (kwin takes no key presses from outside but its own).
#   weston  no keyboard on its headless seat: the first-run window and the panel are shown.
# Screenshots go to SCREENSHOT_FOLDER/wayland_<compositor>_*.png.
# Usage: wayland_launcher_e2e.sh sway|kwin|mutter|weston VeskLauncher SCREENSHOT_FOLDER
# (VESK_WAYLAND_HELPERS names the folder of the test helpers).
set -euo pipefail
compositor_name="$1" launcher="$2" screenshots="$3"
. "$(dirname "$0")/../support/wayland_session.sh"
mkdir -p "$screenshots"

vesk_wayland_session "$compositor_name"
shot() { local name="wayland_${compositor}_$1"; vesk_wayland_screenshot "$screenshots" "$name" || import -window "$2" "$screenshots/$name.png"; }

# A fresh data folder and an application list with one test application.
export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
export XDG_DATA_DIRS="$work/system"
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_DIRS/applications"
marker="$work/opened"
cat >"$XDG_DATA_DIRS/applications/vesk-e2e-marker.desktop" <<ENTRY
[Desktop Entry]
Type=Application
Name=Zebra Marker Tool
Exec=touch $marker
ENTRY

"$launcher" >"$work/launcher.log" 2>&1 &
app=$!
pids+=("$app")
vesk_tray_icon_of() { return 1; }  # no tray here: the panel is any launcher window of its name

welcome=""
welcome_shown() {
  welcome="$(xdotool search --all --onlyvisible --pid "$app" --name "^Welcome to Vesk Launcher$" | head -n1)"
  [ -n "$welcome" ]
}
vesk_await 30 welcome_shown || fail "the first-run window did not show on $compositor"
# The window is drawn once Qt has painted it: the first expose after mapping.
vesk_await 10 xwininfo -id "$welcome" >/dev/null
shot first_run "$welcome"

# A native window now holds the keyboard, as where a user presses the shortcut.
vesk_wayland_window "" "Native window"
if [ "$compositor" = sway ]; then
  vesk_wayland_bind ctrl+space "$launcher" --toggle
  vesk_wayland_ctrl space
else
  "$launcher" --toggle >>"$work/launcher.log" 2>&1 || fail "--toggle ended with status $?"
fi
panel_has_keyboard() {
  if [ "$compositor" = weston ]; then vesk_panel_viewable; return; fi  # no keyboard to take
  vesk_panel_shown || return 1
  # Where the seat has a keyboard, the native window lost it to the panel.
  ! vesk_wayland_has_keyboard || ! vesk_wayland_window_holds_keyboard
}
vesk_await 15 panel_has_keyboard || fail "the shortcut did not show the panel with the keyboard on $compositor"
[ "$compositor" != sway ] || [ "$(vesk_wayland_sway_focused_app)" = "Vesk Launcher" ] ||
  fail "sway gives the keyboard to '$(vesk_wayland_sway_focused_app)', not the panel"

[ "$compositor" = weston ] && { shot panel "$(vesk_panel)"; echo "wayland_launcher_e2e ($compositor): passed"; exit 0; }

through_compositor=1
[ "$compositor" = kwin ] && through_compositor=0
if [ "$through_compositor" = 1 ]; then vesk_wayland_type "Zebra Marker"; else xdotool type --delay 30 "Zebra Marker"; fi
shot panel "$(vesk_panel)" || fail "no screenshot of the panel"
if [ "$through_compositor" = 1 ]; then vesk_wayland_key Return; else xdotool key Return; fi
vesk_await 10 test -e "$marker" || fail "Enter in the panel did not open the test application on $compositor"
unmapped() { ! vesk_panel_viewable; }
vesk_await 10 unmapped || fail "the panel stayed after opening the application"
if [ "$through_compositor" = 1 ]; then
  vesk_await 10 vesk_wayland_window_holds_keyboard || fail "the keyboard did not go back to the native window"
fi
echo "wayland_launcher_e2e ($compositor): passed"
