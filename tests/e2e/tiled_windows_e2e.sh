#!/usr/bin/env bash
# The settings and first-run windows on sway, whose output is 1280 by 800, with foot tiled
# across it as a user's terminal would be: both windows float at their own size, whole on the
# output with their title bars, and foot keeps its place. Screenshots of each go to
# SCREENSHOT_FOLDER/tiled_sway_*.png.
# Usage: tiled_windows_e2e.sh VeskLauncher SCREENSHOT_FOLDER
# (VESK_WAYLAND_HELPERS names the folder of the test helpers).
set -euo pipefail
launcher="$1" screenshots="$2"
. "$(dirname "$0")/../support/wayland_session.sh"
mkdir -p "$screenshots"

vesk_wayland_session sway
vesk_wayland_require foot grim xdotool

export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"
vesk_wayland_terminal

"$launcher" >>"$work/launcher.log" 2>&1 &
app=$!
pids+=("$app")

# The window titled $1 as sway lays it out, one line: "TYPE X Y WIDTH HEIGHT", its rectangle on
# the output with the title bar that sway draws above it; nothing while sway has no such window.
sway_window() {
  swaymsg -t get_tree | python3 -c '
import json, sys
title = sys.argv[1]
def walk(node):
    yield node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from walk(child)
for node in walk(json.load(sys.stdin)):
    if node.get("name") == title and node.get("type") in ("con", "floating_con"):
        r, title_bar = node["rect"], node["deco_rect"]["height"]
        print(node["type"], r["x"], r["y"] - title_bar, r["width"], r["height"] + title_bar)' "$1"
}
# Whether the window titled $1 has been laid out by sway with its content painted.
laid_out() { [ -n "$(sway_window "$1")" ]; }
output_size() {
  swaymsg -t get_outputs | python3 -c '
import json, sys
r = json.load(sys.stdin)[0]["rect"]
print(r["width"], r["height"])'
}
read -r screen_width screen_height < <(output_size)
[ "$screen_height" = 800 ] || fail "sway's output is $screen_width by $screen_height, not 800 high"

# The window titled $1 floats, whole on the output, title bar and all.
expect_floating_whole() {
  local type x y width height
  read -r type x y width height < <(sway_window "$1")
  echo "sway: \"$1\" is a $type at $x,$y, $width by $height, on a $screen_width by $screen_height output"
  [ "$type" = floating_con ] || fail "sway tiles \"$1\" instead of floating it"
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] || fail "\"$1\" begins off the output, at $x,$y"
  [ $((x + width)) -le "$screen_width" ] && [ $((y + height)) -le "$screen_height" ] ||
    fail "\"$1\" ends off the output: $x,$y, $width by $height"
}
# foot, the user's terminal, stays tiled across the output.
terminal_tiled() {
  local type
  type="$(swaymsg -t get_tree | python3 -c '
import json, sys
def walk(node):
    yield node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from walk(child)
print(next((n["type"] for n in walk(json.load(sys.stdin)) if n.get("app_id") == "foot"), "none"))')"
  [ "$type" = con ] || fail "foot is not tiled: $type"
}

# The window titled TITLE shows, floats whole beside the tiled terminal, and is photographed
# into PICTURE.
expect_shown_floating() {
  local title="$1" picture="$2" what="$3"
  shown() { xdotool search --all --onlyvisible --pid "$app" --name "^$title\$" >/dev/null && laid_out "$title"; }
  vesk_await 30 shown || fail "the $what did not show on sway"
  vesk_await 10 xwininfo -id "$(xdotool search --all --onlyvisible --pid "$app" --name "^$title\$" | head -n1)" >/dev/null
  expect_floating_whole "$title"
  terminal_tiled
  grim "$screenshots/$picture"
}

welcome="Welcome to Vesk Launcher"
expect_shown_floating "$welcome" tiled_sway_first_run.png "first-run window"

# Closed by its close button's request, the first-run window leaves Settings alone on the terminal.
swaymsg "[title=\"^$welcome\$\"] kill" >/dev/null
gone() { ! laid_out "$welcome"; }
vesk_await 10 gone || fail "the first-run window did not close"
"$launcher" --settings >>"$work/launcher.log" 2>&1 || fail "--settings ended with status $?"
expect_shown_floating "Vesk Launcher Settings" tiled_sway_settings.png "settings window"
echo "tiled_windows_e2e: passed"
