#!/usr/bin/env bash
# The launcher as a user starts it in a Wayland session, on one headless compositor with
# Xwayland (tests/support/wayland_session.sh), with a fresh data folder: the first-run window
# shows, then Settings, and the notices' window, saying there is no tray, leaves Settings the
# keyboard; then with a native window holding the keyboard the desktop's own shortcut runs
# `VeskLauncher --toggle`, and the panel takes the keyboard from the native window; a query
# typed through the compositor and Enter open an application, and the keyboard goes back. Then
# over a terminal, with the first-run window and then Settings open behind: a sum and Enter,
# and the next keys reach the terminal (on mutter with both open).
#   sway    the shortcut is a `bindsym ctrl+space exec VeskLauncher --toggle`, pressed through
#           the compositor; the query is typed through it.
#   mutter  `--toggle` runs as GNOME's shortcut daemon runs it (a bare mutter runs none); the
#           query is typed through mutter's RemoteDesktop keyboard.
#   kwin    the shortcut is bound through the GlobalShortcuts portal and pressed through KWin's
#           own shortcut service (kglobalaccel's invokeShortcut: KWin takes key presses from no
#           outside program); the query is typed into the panel's X11 window. KWin 5.27 makes
#           the binding of a first portal session inactive, so the launcher is started a second
#           time, as at the next login, before the shortcut is pressed.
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

# Installed, the launcher is on PATH: the lines it offers name it as a user's would.
PATH="$(dirname "$launcher"):$PATH"
start_launcher() {
  "$launcher" >>"$work/launcher.log" 2>&1 &
  app=$!
  pids+=("$app")
}
start_launcher
# The notices' window closes by itself 20 s after its last notice, which a busy machine may
# take to get through the windows checked before it: it is looked for from the start on.
notices_seen="$work/notices-window"
(
  until w="$(xdotool search --all --onlyvisible --pid "$app" --name "^Vesk Launcher Notices$" 2>/dev/null | head -n1)" &&
    [ -n "$w" ]; do
    sleep 0.1
  done
  echo "$w" >"$notices_seen"
) &
pids+=("$!")
vesk_tray_icon_of() { return 1; }  # no tray here: the panel is any launcher window of its name
# X maps a window before the compositor shows it: that waits for Xwayland's first drawing of
# it, and then the window takes the keyboard, from a native window started meanwhile too.
shown_with_keyboard() {
  [ "$compositor" = weston ] && return 0  # no keyboard to take
  vesk_await 30 vesk_wayland_focused_title "$1" ||
    fail "the compositor did not show '$1' with the keyboard on $compositor (it is with '$(vesk_wayland_focused_window_title)')"
}

welcome=""
welcome_shown() {
  welcome="$(vesk_search_windows --all --onlyvisible --pid "$app" --name "^Welcome to Vesk Launcher$" | head -n1)"
  [ -n "$welcome" ]
}
vesk_await 30 welcome_shown || fail "the first-run window did not show on $compositor"
# The window is drawn once Qt has painted it: the first expose after mapping.
vesk_await 10 xwininfo -id "$welcome" >/dev/null
shown_with_keyboard "Welcome to Vesk Launcher"
shot first_run "$welcome"
# Settings › General says the same of this session.
"$launcher" --settings >>"$work/launcher.log" 2>&1 || fail "--settings ended with status $?"
settings=""
settings_shown() {
  settings="$(vesk_search_windows --all --onlyvisible --pid "$app" --name "^Vesk Launcher Settings$" | head -n1)"
  [ -n "$settings" ]
}
vesk_await 30 settings_shown || fail "the settings window did not show on $compositor"
vesk_await 10 xwininfo -id "$settings" >/dev/null
shown_with_keyboard "Vesk Launcher Settings"
shot settings "$settings"
# No notification server runs here, and no tray: the launcher says so in its notices' window,
# among whatever else it has to say (a shortcut the desktop refused, say), and once on standard
# error; the window shows without taking the keyboard from Settings.
no_tray_said() { grep -q "^Vesk Launcher runs without a tray icon: This desktop has no tray" "$work/launcher.log"; }
vesk_await 30 no_tray_said || fail "nothing said on $compositor that there is no tray: $(tail -n 5 "$work/launcher.log")"
[ "$(grep -c "This desktop has no tray" "$work/launcher.log")" = 1 ] ||
  fail "the missing tray was said more than once on standard error: $(grep "This desktop has no tray" "$work/launcher.log")"
vesk_await 10 test -s "$notices_seen" || fail "no notices' window showed on $compositor: $(tail -n 5 "$work/launcher.log")"
notices="$(cat "$notices_seen")"
shown_with_keyboard "Vesk Launcher Settings"
if xwininfo -id "$notices" | grep -q IsViewable; then shot notices "$notices"; fi

if [ "$compositor" = kwin ]; then
  shortcuts() {
    local method="$1"
    shift
    dbus-send --session --print-reply --dest=org.kde.kglobalaccel /component/VeskLauncher "org.kde.kglobalaccel.Component.$method" "$@"
  }
  portal_bound() { shortcuts shortcutNames | grep -q '"launcher"'; }
  portal_active() { shortcuts isActive | grep -q "boolean true"; }
  vesk_await 30 portal_bound || fail "the launcher's shortcut was not bound through the GlobalShortcuts portal on kwin"
  echo "kwin: the first portal session's shortcut is $(portal_active && echo active || echo inactive)"
  kill -TERM "$app"
  wait "$app" || fail "the launcher ended with status $? on SIGTERM"
  start_launcher
  vesk_await 30 portal_active || fail "the launcher's shortcut was not active in KWin after a second start"
  # The first-run window says now that the desktop bound the shortcut.
  vesk_await 30 welcome_shown || fail "the first-run window did not show again on $compositor"
  vesk_await 10 xwininfo -id "$welcome" >/dev/null
  shown_with_keyboard "Welcome to Vesk Launcher"
  shot first_run_bound "$welcome"
fi

# A native window now holds the keyboard, as where a user presses the shortcut.
vesk_wayland_window "" "Native window"
[ "$compositor" = sway ] && vesk_wayland_bind ctrl+space "$launcher" --toggle
press_shortcut() {
  if [ "$compositor" = sway ]; then
    vesk_wayland_ctrl space
  elif [ "$compositor" = kwin ]; then
    shortcuts invokeShortcut string:launcher >/dev/null || fail "KWin did not press the launcher's shortcut"
  else
    "$launcher" --toggle >>"$work/launcher.log" 2>&1 || fail "--toggle ended with status $?"
  fi
}
press_shortcut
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

# The user works in a terminal with one window of the launcher's open behind it, the first-run
# window and then Settings: a sum typed into the panel and Enter hide the panel, and the keys
# typed next reach the terminal, not that window. The panel is an X11 utility window transient
# for the application's whole window group: when it hides, KWin gives the keyboard to the
# group's one other window, whatever window was active before (with two such windows open it
# falls back on its focus chain, which hides the fault), so the launcher asks for the terminal.
# mutter lets no program activate a native window, and tells none which one is active: it gives
# the keyboard back itself, to the window it last gave it, unless the launcher asks for an X11
# window that mutter still names active (_NET_ACTIVE_WINDOW) after the terminal took the keyboard.
# No outside program closes a window on a bare mutter: there the first-run window stays behind
# Settings.
close_launcher_window() {
  case "$compositor" in
    mutter) return 0 ;;
    sway) swaymsg "[title=\"^$1\$\"] kill" >/dev/null || fail "sway did not close '$1'" ;;
    kwin) vesk_wayland_kwin_run "workspace.clientList().forEach(function (window) {
            if (window.caption === '$1') window.closeWindow(); });" ;;
  esac
  vesk_await 10 launcher_window_gone "$1" || fail "'$1' did not close on $compositor"
}
launcher_window_gone() {
  local found
  found="$(vesk_search_windows --all --onlyvisible --pid "$app" --name "^$1\$")" && [ -z "$found" ]
}
terminal_inactive() { ! vesk_wayland_kwin_active org.freedesktop.weston.wayland-terminal; }
terminal_typed() { [ "$(cat "$work/terminal-typed")" = "$1" ]; }
keys_after_panel_reach_terminal() {
  local behind="$1"
  vesk_wayland_terminal
  press_shortcut
  vesk_await 15 panel_has_keyboard || fail "the shortcut did not show the panel over the terminal on $compositor"
  [ "$compositor" != kwin ] || vesk_await 10 terminal_inactive || fail "KWin did not say the terminal lost the keyboard"
  if [ "$through_compositor" = 1 ]; then vesk_wayland_type "6*7"; else xdotool type --delay 30 "6*7"; fi
  if [ "$through_compositor" = 1 ]; then vesk_wayland_key Return; else xdotool key Return; fi
  vesk_await 10 unmapped || fail "Enter on the sum did not hide the panel"
  if [ "$through_compositor" = 1 ]; then
    vesk_wayland_type "next keys"
    vesk_await 10 terminal_typed "next keys" ||
      fail "with $behind behind, the keys typed after the panel did not reach the terminal (it holds '$(cat "$work/terminal-typed")')"
    [ "$compositor" != sway ] || vesk_wayland_sway_focused foot ||
      fail "with $behind behind, sway gives the keyboard to '$(vesk_wayland_sway_focused_app)'"
  else
    # KWin takes key presses from no outside program: its own word on the active window.
    vesk_await 10 vesk_wayland_kwin_active org.freedesktop.weston.wayland-terminal ||
      fail "with $behind behind, KWin gave the keyboard to $(vesk_wayland_kwin_active_window), not the terminal"
  fi
  kill "$terminal_pid"
  # The next request for the keyboard waits until the compositor has handled the terminal's end
  # and given the keyboard to another window, the native one or one of the launcher's: sent
  # before that, it would carry an older time than that change, and mutter ignores such a request.
  vesk_await 10 terminal_gone || fail "no window had the keyboard after the terminal ended on $compositor"
}
terminal_gone() { vesk_wayland_window_holds_keyboard || ! vesk_wayland_x11_unfocused; }
if settings_shown; then close_launcher_window "Vesk Launcher Settings"; fi
welcome_shown || fail "the first-run window is not open"
keys_after_panel_reach_terminal "the first-run window"
close_launcher_window "Welcome to Vesk Launcher"
"$launcher" --settings >>"$work/launcher.log" 2>&1 || fail "--settings ended with status $?"
vesk_await 30 settings_shown || fail "the settings window did not show again on $compositor"
shown_with_keyboard "Vesk Launcher Settings"
keys_after_panel_reach_terminal "Settings"
echo "wayland_launcher_e2e ($compositor): passed"
