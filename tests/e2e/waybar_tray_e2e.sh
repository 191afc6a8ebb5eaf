#!/usr/bin/env bash
# The launcher on sway with waybar as its tray, in the order of a login: the launcher first,
# the bar once the first-run window is up. The bar's StatusNotifierWatcher holds the
# launcher's item and the bar draws its icon; the bar restarts twice, holding the item again
# each time, and the launcher says nothing of a missing tray; a bar that stays away is said,
# and the notices' window that says it keeps clear of a bar without a tray.
# Screenshots of the bar go to SCREENSHOT_FOLDER/waybar_*.png.
# Usage: waybar_tray_e2e.sh VeskLauncher SCREENSHOT_FOLDER
# (VESK_WAYLAND_HELPERS names the folder of the test helpers).
set -euo pipefail
launcher="$1" screenshots="$2"
. "$(dirname "$0")/../support/wayland_session.sh"
mkdir -p "$screenshots"

vesk_wayland_session sway
vesk_wayland_require waybar grim gdbus convert

export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME/waybar" "$XDG_CACHE_HOME"
# A bar 30 pixels high across the top of the 1280-pixel output, with only the tray, at its right end.
cat >"$XDG_CONFIG_HOME/waybar/config" <<'CONFIG'
{ "layer": "top", "position": "top", "height": 30, "modules-right": ["tray"], "tray": { "icon-size": 22 } }
CONFIG
echo 'window#waybar { background: #202020; }' >"$XDG_CONFIG_HOME/waybar/style.css"

"$launcher" >>"$work/launcher.log" 2>&1 &
pids+=("$!")
first_run_up() { swaymsg -t get_tree | grep -q '"name": "Welcome to Vesk Launcher"'; }
vesk_await 60 first_run_up || fail "the first-run window did not show"

bar=""
start_bar() {
  waybar >>"$work/waybar.log" 2>&1 &
  bar=$!
  pids+=("$bar")
}
# A bar that does not end on TERM within ten seconds is killed: the test never waits on it.
stop_bar() {
  kill "$bar" 2>/dev/null || true
  (sleep 10 && kill -KILL "$bar" 2>/dev/null) &
  local killer=$!
  wait "$bar" 2>/dev/null || true
  kill "$killer" 2>/dev/null || true
  wait "$killer" 2>/dev/null || true
}
# Whether the bar's watcher holds the launcher's item.
held() {
  gdbus call --session -d org.kde.StatusNotifierWatcher -o /StatusNotifierWatcher \
    -m org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierWatcher RegisteredStatusNotifierItems |
    grep -q 'StatusNotifierItem-[0-9]*-vesk/StatusNotifierItem'
}
# Whether the bar's right end, where the tray is, shows some 40 pixels that are not the bar.
icon_drawn() {
  grim "$screenshots/waybar_$1.png" || return 1
  local drawn
  drawn=$(convert "$screenshots/waybar_$1.png" -crop 60x30+1220+0 +repage txt:- | tail -n +2 | grep -vc '#202020')
  [ "$drawn" -ge 40 ]
}
no_tray_said() { grep -c 'This desktop has no tray' "$work/launcher.log" || true; }

start_bar
vesk_await 30 held || fail "the bar that started after the launcher does not hold its item"
vesk_await 30 icon_drawn late || fail "the bar does not draw the launcher's icon"
said=$(no_tray_said)

# Whether the bar's host is registered with its watcher.
host_back() {
  gdbus call --session -d org.kde.StatusNotifierWatcher -o /StatusNotifierWatcher \
    -m org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierWatcher IsStatusNotifierHostRegistered |
    grep -q true
}
now_ms() { echo $((${EPOCHREALTIME//[.,]/} / 1000)); }
# The launcher says a missing tray after five seconds without one: a restart that a busy
# machine stretches past four seconds (the bar's host back that late) is not judged.
slowest=0
for restart in 1 2; do
  stop_bar
  gone=$(now_ms)
  start_bar
  vesk_await 30 host_back || fail "the bar's host did not register after restart $restart"
  away=$(($(now_ms) - gone))
  [ "$away" -le "$slowest" ] || slowest=$away
  vesk_await 30 held || fail "the bar does not hold the launcher's item after restart $restart"
done
vesk_await 30 icon_drawn restarted || fail "the bar does not draw the launcher's icon after its restarts"
# Whatever a restart would have said comes within the launcher's grace of five seconds.
sleep 7
if [ "$(no_tray_said)" != "$said" ]; then
  [ "$slowest" -ge 4000 ] || fail "a bar that was back within ${slowest} ms was said as a missing tray"
  echo "waybar_tray_e2e: a restart took ${slowest} ms, past the grace: what the launcher said is not judged"
  said=$(no_tray_said)
fi

stop_bar
said_again() { [ "$(no_tray_said)" -gt "$said" ]; }
vesk_await 30 said_again || fail "a bar that stays away was not said"

# A bar without a tray, as tall, comes back: the notices' window, which says there is no tray,
# keeps clear of it, though sway tells the launcher's X11 window nothing of the bar.
mkdir -p "$XDG_CONFIG_HOME/waybar-no-tray"
cat >"$XDG_CONFIG_HOME/waybar-no-tray/config" <<'CONFIG'
{ "layer": "top", "position": "top", "height": 30, "modules-left": ["sway/workspaces"] }
CONFIG
waybar -c "$XDG_CONFIG_HOME/waybar-no-tray/config" -s "$XDG_CONFIG_HOME/waybar/style.css" >>"$work/waybar.log" 2>&1 &
bar=$!
pids+=("$bar")
notices=""
notices_shown() {
  notices="$(xdotool search --all --onlyvisible --name "^Vesk Launcher Notices$" | head -n1)"
  [ -n "$notices" ]
}
vesk_await 30 notices_shown || fail "no notices' window said that the bar has no tray"
bar_drawn() { grim "$screenshots/waybar_notices.png" && [ "$(convert "$screenshots/waybar_notices.png" -crop 1x1+5+5 txt:- | grep -c '#202020')" = 1 ]; }
vesk_await 30 bar_drawn || fail "the bar without a tray was not drawn"
top=$(xwininfo -id "$notices" | sed -n 's/.*Absolute upper-left Y: *//p')
[ "$top" -ge 30 ] || fail "the notices' window lies under the bar, at $top pixels from the top"
echo "waybar_tray_e2e: passed"
