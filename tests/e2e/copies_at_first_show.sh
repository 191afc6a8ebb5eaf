#!/usr/bin/env bash
# Copies made while a first start with --show brings its panel up are all kept: one as soon as
# the panel's window exists, before it has the keyboard and before the background services
# start, and one once it has the keyboard. Both reach clipboard.json. Two starts, each on a
# fresh data folder. Usage: copies_at_first_show.sh <VeskLauncher>. Ends only the processes it
# started, by their ids.
set -euo pipefail

launcher="$1"
source "$(dirname "$0")/../support/private_x.sh"

vesk_private_x || fail "Xvfb did not start"
vesk_everyday_home_without_bus
history="$XDG_DATA_HOME/Vesk Launcher/clipboard.json"

# Each copy's xclip owns the clipboard until the next copy takes it over, then ends.
copy() {
  printf '%s' "$1" | xclip -selection clipboard -quiet -i >/dev/null 2>&1 &
  pids+=($!)
}
kept() { [ -f "$history" ] && grep -q "\"$1\"" "$history"; }
panel_made() { [ -n "$(vesk_panel)" ]; }

for start in 1 2; do
  rm -f "$history"
  "$launcher" --show >"$work/launcher.log" 2>&1 &
  app=$!
  pids+=("$app")
  vesk_await 20 panel_made || fail "start $start: the panel's window was never made"
  copy "early copy $start"
  vesk_await 20 vesk_panel_shown || fail "start $start: the panel never took the keyboard"
  copy "later copy $start"
  vesk_await 20 kept "later copy $start" || fail "start $start: the copy made once the panel was up was not kept"
  vesk_await 20 kept "early copy $start" || fail "start $start: the copy made as the panel came up was not kept"
  kill -TERM "$app"
  wait "$app" 2>/dev/null || true
  [ "$(grep -o "\"early copy $start\"" "$history" | wc -l)" = 1 ] || fail "start $start: the early copy was kept more than once"
  # What the clipboard held before the start is not the user's copy since: it stays out.
  [ "$start" = 1 ] || ! kept "later copy $((start - 1))" || fail "start $start: the clipboard's content from before the start was kept"
done
echo "copies_at_first_show: passed"
