#!/usr/bin/env bash
# Workflow scripts in the whole application, on a private X server with a session bus of its
# own: a script that fails and leaves processes behind (a notification on the bus names the
# workflow and the step's message, and nothing of the script is left), a script filter that
# prints 100 MB on one line (the main thread's time and the peak memory it costs are printed
# and bounded), and a quit while a script runs (nothing of it is left). Usage:
# workflow_scripts_e2e.sh <VeskLauncher> <vesk-mcp>. Ends only the processes it started, by
# their ids.
set -euo pipefail

if [ -z "${VESK_E2E_SESSION:-}" ]; then
  export VESK_E2E_SESSION=1
  exec "$(dirname "$0")/../support/on_private_bus" "$0" "$@"
fi

launcher="$1"
mcp="$2"
source "$(dirname "$0")/../support/private_x.sh"



vesk_private_x || fail "Xvfb did not start"
vesk_everyday_home
export XDG_DATA_DIRS="$work/system"
mkdir -p "$XDG_DATA_DIRS/applications"
export QT_QPA_PLATFORM=xcb
data="$XDG_DATA_HOME/Vesk Launcher"

# The sleeps' lengths mark this run's processes in the process table.
mark="40$$"
left() { pgrep -f "^sleep $mark" >/dev/null; }
none_left() { ! left; }

# The workflows, written through vesk-mcp as an agent would.
MARK="$mark" python3 - >"$work/requests" <<'REQUESTS'
import json, os
mark = os.environ["MARK"]
def workflow(name, keyword, script, kind="runScript"):
    if kind == "scriptFilter":
        nodes = [{"id": "s", "type": kind, "keyword": keyword, "language": "bash", "script": script}]
        connections = []
    else:
        nodes = [{"id": "k", "type": "keyword", "keyword": keyword},
                 {"id": "s", "type": kind, "language": "bash", "script": script}]
        connections = [{"from": "k", "to": "s"}]
    return {"name": name, "nodes": nodes, "connections": connections}
workflows = [
    workflow("Leaves and fails", "orphans",
             f"(trap '' TERM; sleep {mark}.1) & setsid sleep {mark}.2 & echo went wrong >&2; exit 2"),
    workflow("Runs long", "longrun", f"setsid sleep {mark}.3 & (trap '' TERM; sleep {mark}.4) & sleep {mark}.5"),
    workflow("Floods", "flood", "head -c 100000000 /dev/zero | tr '\\0' '['", "scriptFilter"),
]
for number, spec in enumerate(workflows, 1):
    print(json.dumps({"jsonrpc": "2.0", "id": number, "method": "tools/call",
                      "params": {"name": "create_workflow", "arguments": {"workflow": spec}}}))
REQUESTS
VESK_DATA_DIR="$data" "$mcp" <"$work/requests" >"$work/mcp.log" 2>&1
[ "$(grep -c '"isError":false' "$work/mcp.log")" = 3 ] || fail "vesk-mcp did not create the workflows: $(cat "$work/mcp.log")"
vesk_approve_workflows "$data"

dbus-monitor --session "interface='org.freedesktop.Notifications',member='Notify'" >"$work/notifications.log" 2>&1 &
pids+=($!)

"$launcher" >"$work/launcher.log" 2>&1 &
app=$!
pids+=("$app")
panel() { xdotool search --all --pid "$app" --name "^Vesk Launcher$" | while read -r w; do
  xwininfo -id "$w" | grep -q "IsViewable" && echo "$w"; done | head -n1; }
shown() { [ -n "$(panel)" ]; }
show() {
  local _
  for _ in $(seq 50); do
    xdotool key ctrl+space
    vesk_await 1 shown && return 0
  done
  return 1
}

# 1. A failing script that leaves processes behind.
show || fail "the shortcut did not show the panel"
xdotool type --delay 30 "orphans"
# The panel reads the keys in the order typed and answers each at once: Return acts on the rows
# of the whole keyword.
xdotool key Return
# With no notification server on the bus, the launcher says it in a window of its own and on
# standard error, after the workflow's name, instead.
notified() { grep -qs "Exited 2: went wrong" "$work/notifications.log" "$work/launcher.log"; }
vesk_await 15 notified || fail "no notification said that the step failed"
grep -q '"Leaves and fails"' "$work/notifications.log" || grep -q "Leaves and fails: .*Exited 2: went wrong" "$work/launcher.log" ||
  fail "the notification does not name the workflow"
vesk_await 10 none_left || fail "the script's processes outlived it: $(pgrep -af "^sleep $mark")"
echo "workflow_scripts_e2e: a failed step was notified and nothing of its script was left"

# 2. A script filter that prints 100 MB on one line.
main_thread_ticks() { awk '{print $14 + $15}' "/proc/$app/task/$app/stat"; }
peak_kib() { awk '/VmHWM/{print $2}' "/proc/$app/status"; }
# The answer is on the main thread once its time stops growing.
settled() {
  local first
  first=$(main_thread_ticks)
  sleep 0.5
  [ "$first" = "$(main_thread_ticks)" ]
}
# What typing as many keys costs the main thread in this build (a sanitizer build types far
# slower), so that only the filter's share of the time is held to the bound below.
show || fail "the shortcut did not show the panel to type in"
ticks_before=$(main_thread_ticks)
xdotool type --delay 30 "flonk x"
vesk_await 30 settled || fail "the main thread did not settle after typing"
typing=$(($(main_thread_ticks) - ticks_before))
xdotool key Escape
show || fail "the shortcut did not show the panel for the filter"
ticks_before=$(main_thread_ticks)
peak_before=$(peak_kib)
xdotool type --delay 30 "flood x"
flooding() { pgrep -f "^head -c 100000000" >/dev/null; }
vesk_await 10 flooding || true
vesk_await 60 eval '! flooding' || fail "the filter did not end"
vesk_await 30 settled || fail "the main thread did not settle"
ticks=$(($(main_thread_ticks) - ticks_before - typing))
peak=$(peak_kib)
echo "workflow_scripts_e2e: 100 MB filter line: main thread busy $((ticks * 10)) ms beyond the $((typing * 10)) ms of typing, peak resident $((peak_before / 1024)) MB before, $((peak / 1024)) MB after"
[ "$ticks" -lt 50 ] || fail "the main thread was busy $((ticks * 10)) ms with the filter's output"
[ $((peak - peak_before)) -lt 200000 ] || fail "the filter's output took $(((peak - peak_before) / 1024)) MB"
xdotool key Escape

# 3. A quit while a script runs.
show || fail "the shortcut did not show the panel for the long run"
xdotool type --delay 30 "longrun"
xdotool key Return
all_three() { [ "$(pgrep -fc "^sleep $mark")" = 3 ]; }
vesk_await 15 all_three || fail "the long run did not start its processes"
kill -TERM "$app"
wait "$app" || true
vesk_await 10 none_left || fail "the quit left the run's processes: $(pgrep -af "^sleep $mark")"
echo "workflow_scripts_e2e: the quit ended the running script and all it started"
echo "workflow_scripts_e2e: passed"
