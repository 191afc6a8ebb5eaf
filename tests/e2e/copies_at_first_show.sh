#!/usr/bin/env bash
# Copies made while a first start with --show brings its panel up are all kept: one as soon as
# the launcher has connected to the X server, before its panel has the keyboard and before the
# background services start, and one once the panel has the keyboard and the first was read.
# Both reach clipboard.json. Two starts, each on a fresh data folder, under openbox, whose
# framing puts the panel's keyboard later. Usage: copies_at_first_show.sh <VeskLauncher>
# <vesk_test_openbox>. Ends only the processes it started, by their ids.
set -euo pipefail

launcher="$1"
openbox="$2"
source "$(dirname "$0")/../support/private_x.sh"

vesk_private_x || fail "Xvfb did not start"
vesk_everyday_home_without_bus
mkfifo "$work/openbox"
"$openbox" >"$work/openbox" &
pids+=($!)
read -r -t 30 answer <"$work/openbox" && [ "$answer" = "ready" ] || fail "openbox did not start"
history="$XDG_DATA_HOME/Vesk Launcher/clipboard.json"

# Each copy's xclip owns the clipboard until the next copy takes it over, then ends.
copy() {
  printf '%s' "$1" | xclip -selection clipboard -quiet -i >/dev/null 2>&1 &
  pids+=($!)
}
kept() { [ -f "$history" ] && grep -q "\"$1\"" "$history"; }
# The launcher holds its data folder's lock from just after Qt has connected to the X server,
# and Qt's connection asks to be told of the clipboard's changes, and waits for the X server to
# have taken the request, before it is made. (Qt's selection owner window comes earlier, and may
# be seen before that request is sent.)
connected() { awk -v pid="$app" '$2 == "FLOCK" && $5 == pid { held = 1 } END { exit !held }' /proc/locks; }

for start in 1 2; do
  rm -f "$history"
  "$launcher" --show >"$work/launcher.log" 2>&1 &
  app=$!
  pids+=("$app")
  # As early as can be seen from outside: polled without a pause.
  tries=0
  until connected; do
    tries=$((tries + 1))
    [ "$tries" -lt 20000 ] || fail "start $start: the launcher never took its data folder's lock"
  done
  copy "early copy $start"
  vesk_await 20 vesk_panel_shown || fail "start $start: the panel never took the keyboard"
  # X11 keeps a copy only in the program that made it: the launcher reads the early one once
  # its event loop first runs, and a copy that replaced it before then would take its text
  # along. So the later copy waits for the early one to be read (a slow start, as under a
  # sanitizer, reads it after the panel shows).
  vesk_await 20 kept "early copy $start" || fail "start $start: the copy made as the panel came up was not kept"
  copy "later copy $start"
  vesk_await 20 kept "later copy $start" || fail "start $start: the copy made once the panel was up was not kept"
  kill -TERM "$app"
  wait "$app" 2>/dev/null || true
  [ "$(grep -o "\"early copy $start\"" "$history" | wc -l)" = 1 ] || fail "start $start: the early copy was kept more than once"
  # What the clipboard held before the start is not the user's copy since: it stays out.
  [ "$start" = 1 ] || ! kept "later copy $((start - 1))" || fail "start $start: the clipboard's content from before the start was kept"
done
echo "copies_at_first_show: passed"
