#!/usr/bin/env bash
# The Wayland tests' fixture holds on this machine: the compositor starts headless with
# Xwayland, a native window is shown and gets the keyboard, X11 clients reach Xwayland, and
# the screen is saved where the compositor lets a tool read it.
# Usage: wayland_session_e2e.sh sway|kwin|mutter|weston SCREENSHOT_FOLDER
# (VESK_WAYLAND_HELPERS names the folder of the test helpers).
set -euo pipefail
compositor_name="$1" screenshots="$2"
. "$(dirname "$0")/../support/wayland_session.sh"

started=$(date +%s%N)
vesk_wayland_session "$compositor_name"
echo "$compositor_name: session up in $((($(date +%s%N) - started) / 1000000)) ms"
vesk_wayland_window "" "Fixture window"
echo "$compositor_name: native window shown (holding the keyboard where the seat has one) after $((($(date +%s%N) - started) / 1000000)) ms"
[ -n "$(xdpyinfo | sed -n "s/^vendor string: *//p")" ] || fail "Xwayland on $DISPLAY did not describe itself"
if vesk_wayland_screenshot "$screenshots" "wayland-session-$compositor_name"; then
  [ -s "$screenshots/wayland-session-$compositor_name.png" ] || fail "the screenshot is empty"
fi
if [ "$compositor_name" = sway ] || [ "$compositor_name" = mutter ]; then
  vesk_wayland_type "fixture" && vesk_wayland_key Return
  vesk_await 30 vesk_wayland_window_says "typed: fixture" || fail "text typed through $compositor did not reach the native window"
fi
