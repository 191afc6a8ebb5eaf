#!/usr/bin/env bash
# Two starts of the application on one data folder with no session bus to hand over on: a
# second start hands its request to the first through the first's socket in the runtime
# folder and ends; one that cannot reach that socket (it has no runtime folder) says on
# standard error and in a message that another copy uses the folder, and ends when the
# message is answered, or at once for a --toggle; the first runs on and writes its stores at
# quit. Once it has ended, a new start runs. Usage: two_copies_without_bus.sh <VeskLauncher>
# [screenshot folder]. Ends only the processes it started, by their ids.
set -euo pipefail

launcher="$1"
screenshots="${2:-$(dirname "$launcher")/screenshots}"
mkdir -p "$screenshots"
source "$(dirname "$0")/../support/private_x.sh"


vesk_private_x || fail "Xvfb did not start"
vesk_everyday_home_without_bus
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
data="$XDG_DATA_HOME/Vesk Launcher"
lock="$data/.instance.lock"

# Whether process $1 (any, without it) holds the lock, as /proc/locks says: a probe that took the lock itself
# could turn away a copy starting at that moment.
holds_lock() { [ -e "$lock" ] && grep -qE "FLOCK +ADVISORY +WRITE +${1:-[0-9]+} +[0-9a-f]+:[0-9a-f]+:$(stat -c %i "$lock") " /proc/locks; }

"$launcher" >"$work/first.log" 2>&1 &
first=$!
pids+=("$first")
vesk_await 20 holds_lock "$first" || fail "the first copy did not take the data folder's lock"

# Without a bus, a later start reaches the first through its socket.
status=0
timeout -k 5 30 "$launcher" --settings >"$work/asking.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "--settings without a bus ended with status $status: $(cat "$work/asking.log")"
settings_shown() { [ -n "$(xdotool search --all --onlyvisible --pid "$first" --name "^Vesk Launcher Settings$")" ]; }
vesk_await 20 settings_shown || fail "--settings without a bus did not open the running copy's settings window"

XDG_RUNTIME_DIR="" "$launcher" >"$work/second.log" 2>&1 &
second=$!
pids+=("$second")
message=""
message_shown() {
  message="$(xdotool search --all --onlyvisible --pid "$second" --name "^Vesk Launcher$" | head -n1)"
  [ -n "$message" ]
}
vesk_await 20 message_shown || fail "the second copy showed no message"
grep -q "^Vesk Launcher: another copy is already running with the data folder $data, so this one ends.$" \
  "$work/second.log" || fail "the second copy did not say why it ends on standard error"
import -window root "$screenshots/two_copies_without_bus.png" || true
xdotool windowfocus --sync "$message" key Return
status=0
wait "$second" || status=$?
[ "$status" -eq 1 ] || fail "the second copy ended with status $status, not 1"
kill -0 "$first" || fail "the first copy ended"

# A request of a script's or a desktop shortcut's that cannot reach the first copy says why on
# standard error alone and ends: it never waits for a message to be answered.
status=0
XDG_RUNTIME_DIR="" timeout -k 5 20 "$launcher" --toggle >"$work/toggle.log" 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "--toggle on a taken data folder ended with status $status (124: it waited)"
grep -q "^Vesk Launcher: another copy is already running with the data folder $data, so this one ends.$" \
  "$work/toggle.log" || fail "--toggle on a taken data folder did not say why it ends on standard error"
kill -0 "$first" || fail "the first copy ended"

kill -TERM "$first"
status=0
wait "$first" || status=$?
[ "$status" -eq 0 ] || fail "SIGTERM ended the first copy with status $status"
[ "$(stat -c %a "$lock")" = "600" ] || fail ".instance.lock is not 0600"
for name in settings.json clipboard.json; do
  [ "$(stat -c %a "$data/$name")" = "600" ] || fail "$name was not written at quit"
done
holds_lock && fail "the lock outlived the first copy"

"$launcher" >"$work/third.log" 2>&1 &
third=$!
pids+=("$third")
vesk_await 20 holds_lock "$third" || fail "a start after the first copy ended did not take the lock"
kill -TERM "$third"
status=0
wait "$third" || status=$?
[ "$status" -eq 0 ] || fail "SIGTERM ended the third copy with status $status"
echo "two_copies_without_bus: passed"
