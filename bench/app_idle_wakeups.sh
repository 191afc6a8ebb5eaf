#!/usr/bin/env bash
# Starts the built VeskLauncher idle, in an everyday home with a tray, and prints how often it
# wakes while nobody uses it: the voluntary context switches of all its threads
# (/proc/PID/task/*/status) over SPAN seconds (20 by default) after SETTLE seconds (5) of
# start-up, per second in all and per thread. An idle program sleeps: under 1 a second.
#
#   bench/app_idle_wakeups.sh [x11|sway|kwin|mutter|weston]
#       x11 (the default): a private Xvfb with trayer and a session bus of its own. A
#       compositor's name: a headless session of that compositor with Xwayland
#       (tests/support/wayland_session.sh). Run scripts/test (or build VeskLauncher) first.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
session="${1:-x11}"
launcher="${VESK_LAUNCHER:-$root/build/bin/VeskLauncher}"
span="${SPAN:-20}"
settle="${SETTLE:-5}"
[ -x "$launcher" ] || { echo "missing $launcher: build it first"; exit 1; }

if [ "$session" = x11 ]; then
  if [ -z "${VESK_WAKEUPS_SESSION:-}" ]; then
    export VESK_WAKEUPS_SESSION=1
    exec "$root/tests/support/on_private_bus" "$0" "$@"
  fi
  source "$root/tests/support/private_x.sh"
  vesk_private_x || { echo "Xvfb did not start"; exit 1; }
  export QT_QPA_PLATFORM=xcb
  vesk_start_tray || { echo "trayer did not start"; exit 1; }
else
  source "$root/tests/support/wayland_session.sh"
  vesk_wayland_session "$session"
fi
vesk_everyday_home

"$launcher" >"$work/launcher.log" 2>&1 &
app=$!
pids+=("$app")
# Started once it owns its name on the session bus.
vesk_await 30 dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.GetNameOwner \
  string:io.github.VeskLauncher || fail "VeskLauncher did not start"
sleep "$settle"

# "<thread id> <name> <voluntary switches>" for every thread of the launcher.
switches() {
  local task
  for task in /proc/"$app"/task/*; do
    [ -r "$task/status" ] || continue
    echo "${task##*/} $(tr -d ' \t' <"$task/comm" | tr ' ' _) $(awk '/^voluntary_ctxt_switches/ {print $2}' "$task/status")"
  done
}
switches >"$work/before"
sleep "$span"
switches >"$work/after"
kill -0 "$app" 2>/dev/null || fail "VeskLauncher ended while idle"

python3 - "$work/before" "$work/after" "$span" "$session" <<'PY'
import sys
def read(path):
    return {line.split()[0]: (line.split()[1], int(line.split()[2])) for line in open(path) if len(line.split()) == 3}
before, after, span, session = read(sys.argv[1]), read(sys.argv[2]), float(sys.argv[3]), sys.argv[4]
rows = []
for tid, (name, count) in after.items():
    rows.append((count - before.get(tid, (name, 0))[1], tid, name))
total = sum(r[0] for r in rows)
print(f"VeskLauncher idle in {session}: {total / span:.2f} wakeups a second ({total} voluntary switches in {span:.0f} s)")
for woken, tid, name in sorted(rows, reverse=True):
    print(f"  {name:<20} thread {tid:<8} {woken / span:6.2f}/s")
PY
