#!/usr/bin/env bash
# A copy every 0.12 s, steadily, never leaves the clipboard history a quiet second to be
# saved in; it is saved all the same while the copies go on, and a kill after that loses
# only the last moments. Usage: steady_copies_then_kill.sh <VeskLauncher>. Ends only the
# processes it started, by their ids.
set -euo pipefail

launcher="$1"
source "$(dirname "$0")/../support/private_x.sh"


vesk_private_x || fail "Xvfb did not start"
vesk_everyday_home_without_bus
history="$XDG_DATA_HOME/Vesk Launcher/clipboard.json"

"$launcher" >"$work/launcher.log" 2>&1 &
app=$!
pids+=("$app")

# Each copy's xclip owns the clipboard until the next copy takes it over, then ends.
copy=0
saved() { [ -f "$history" ] && grep -q '"steady copy [0-9]*"' "$history"; }
while ! saved; do
  copy=$((copy + 1))
  [ "$copy" -le 300 ] || fail "nothing of $((copy - 1)) copies was saved while they went on"
  printf 'steady copy %d' "$copy" | xclip -selection clipboard -quiet -i >/dev/null 2>&1 &
  pids+=($!)
  sleep 0.12
done
kill -KILL "$app"
wait "$app" 2>/dev/null || true

kept="$(grep -o '"steady copy [0-9]*"' "$history" | wc -l)"
[ "$kept" -ge 1 ] || fail "the history file holds no copy after the kill"
echo "steady_copies_then_kill: passed ($kept of $copy copies in the history at the kill)"
