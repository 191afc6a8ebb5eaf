#!/usr/bin/env bash
# The running copy ends promptly however the session bus ends it, on a session bus of its own
# and offscreen: Quit sent on the bus, with its reply awaited, without, and as the signal
# dbus-send sends without --print-reply, ends a copy whose worker never ends within five seconds, saying so,
# and a --toggle right after starts a new copy; a copy whose bus ends saves, says why it quits
# and ends, and a --toggle after that runs a new copy without a bus. Usage:
# ending_on_the_bus.sh <VeskLauncher> <stuck worker library>. Ends only the processes it
# started, by their ids.
set -euo pipefail

if [ -z "${VESK_E2E_SESSION:-}" ]; then
  export VESK_E2E_SESSION=1
  exec "$(dirname "$0")/../support/on_private_bus" "$0" "$@"
fi

launcher="$1"
stuck_worker="$2"
source "$(dirname "$0")/../support/private_x.sh"

work="$(mktemp -d)"
pids=()
trap vesk_private_x_cleanup EXIT
vesk_everyday_home
export XDG_DATA_DIRS="$work/system" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen
mkdir -p "$XDG_DATA_DIRS"
mkdir -m 700 "$XDG_RUNTIME_DIR"
data="$XDG_DATA_HOME/Vesk Launcher"
lock="$data/.instance.lock"

owner() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.GetConnectionUnixProcessID string:"$1" | awk '/uint32/ {print $2}'
}
holds_lock() { [ -e "$lock" ] && grep -qE "FLOCK +ADVISORY +WRITE +$1 +[0-9a-f]+:[0-9a-f]+:$(stat -c %i "$lock") " /proc/locks; }
ended() { ! kill -0 "$1" 2>/dev/null; }
name_free() { ! vesk_bus_owned; }
microseconds() { echo "${EPOCHREALTIME//[.,]/}"; }

# Starts a copy (with the environment given before the command) whose end meets a worker that
# never ends; $app is its pid once it owns the name and the data folder.
start_stuck() {
  # A sanitizer build wants its run time first among the libraries; the worker replaces none
  # of its functions, so the order does not matter here.
  LD_PRELOAD="$stuck_worker" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
    "$launcher" >"$work/app.log" 2>&1 &
  app=$!
  pids+=("$app")
  vesk_await 30 holds_lock "$app" || fail "the launcher did not take the data folder"
  vesk_await 30 vesk_bus_owned || fail "the launcher did not take its name"
}

# Waits for $app to end, at most five seconds after $1 (microseconds), and checks that it ended
# well and what it said on standard error ($2, a pattern).
ends_within_five_seconds() {
  local asked="$1" said="$2" status=0
  vesk_await 30 ended "$app" || fail "the launcher still runs 30 s later"
  local took=$((($(microseconds) - asked) / 1000))
  wait "$app" || status=$?
  [ "$status" -eq 0 ] || fail "the launcher ended with status $status"
  [ "$took" -lt 5000 ] || fail "the launcher took $took ms to end"
  grep -q "$said" "$work/app.log" || fail "the launcher did not say '$said' on standard error"
  [ -s "$data/settings.json" ] || fail "the settings were not written"
}

# Quit on the bus, as a call whose reply is awaited, one whose reply is not, and the signal
# that dbus-send sends without --print-reply: the copy ends though its worker never does, and
# a --toggle right after starts a copy that owns the name.
quit_calls=(
  "--print-reply"
  "--type=method_call"
  "--type=signal"
)
for form in "${quit_calls[@]}"; do
  start_stuck
  asked="$(microseconds)"
  dbus-send --session "$form" --dest=io.github.VeskLauncher /io/github/VeskLauncher \
    io.github.VeskLauncher.Application.Quit >/dev/null || fail "Quit ($form) was not sent"
  # The name is given up before the end, which waits for the stuck worker.
  vesk_await 5 name_free || fail "Quit ($form): the name was kept"
  "$launcher" --toggle >"$work/next.log" 2>&1 &
  next=$!
  pids+=("$next")
  ends_within_five_seconds "$asked" "quitting waited 3 seconds for work that did not end.*\"stuck-worker\""
  vesk_await 30 holds_lock "$next" || fail "Quit ($form): the --toggle right after did not start a copy"
  vesk_await 10 vesk_bus_owned || fail "Quit ($form): the copy the --toggle started does not own the name"
  [ "$(owner io.github.VeskLauncher)" = "$next" ] || fail "Quit ($form): the name is not the new copy's"
  kill -TERM "$next"
  wait "$next" || fail "Quit ($form): the new copy did not end well: $(cat "$work/next.log")"
done

# The bus ends under a running copy: it says why it quits and ends, with its stores written.
start_stuck
bus="$(owner org.freedesktop.DBus)"
[ -n "$bus" ] || fail "the bus did not say its process"
asked="$(microseconds)"
kill -KILL "$bus"
ends_within_five_seconds "$asked" "^Vesk Launcher: the session bus ended or dropped the launcher, so it saves everything and quits"
# With no bus left, the next --toggle runs a copy on the data folder, within two seconds.
"$launcher" --toggle >"$work/next.log" 2>&1 &
next=$!
pids+=("$next")
vesk_await 30 holds_lock "$next" || fail "a --toggle after the bus ended did not start a copy: $(cat "$work/next.log")"
kill -TERM "$next"
wait "$next" || fail "the copy without a bus did not end well: $(cat "$work/next.log")"
echo "ending_on_the_bus: passed"
