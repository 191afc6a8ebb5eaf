#!/usr/bin/env bash
# Notices of a script's size in the whole application, on a private X server with a session
# bus of its own and no notification server: workflows post a megabyte, then fifteen, of a
# script's output as a notification's body, and a script fails four times with a long message
# within a few seconds. The launcher's notices' window stays within the 1280x800 screen, the
# main thread stays free (`VeskLauncher --toggle` answers at once meanwhile, and its time is
# printed and bounded against its time before the notices), and standard error says each
# notice once, the fifteen megabytes cut with how much was left out. A screenshot of the
# window goes to SCREENSHOT_FOLDER/huge_notices.png.
# Usage: huge_notices_e2e.sh <VeskLauncher> <vesk-mcp> SCREENSHOT_FOLDER. Ends only the
# processes it started, by their ids.
set -euo pipefail

if [ -z "${VESK_E2E_SESSION:-}" ]; then
  export VESK_E2E_SESSION=1
  exec "$(dirname "$0")/../support/on_private_bus" "$0" "$@"
fi

launcher="$1" mcp="$2" screenshots="$3"
source "$(dirname "$0")/../support/private_x.sh"
mkdir -p "$screenshots"

vesk_private_x || fail "Xvfb did not start"
vesk_everyday_home
# A runtime folder, as a desktop session has: `--toggle` reaches the running copy through its
# socket there, and what it measures is the running copy's main thread, not a start of the
# whole application that asks on the bus.
export XDG_DATA_DIRS="$work/system" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_DATA_DIRS/applications"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb
data="$XDG_DATA_HOME/Vesk Launcher"

# The workflows, written through vesk-mcp as an agent would: a keyword, a script, and for the
# first two a notification whose body is the script's output.
python3 - >"$work/requests" <<'REQUESTS'
import json
def workflow(name, keyword, script, notify):
    nodes = [{"id": "k", "type": "keyword", "keyword": keyword},
             {"id": "s", "type": "runScript", "language": "bash", "script": script}]
    connections = [{"from": "k", "to": "s"}]
    if notify:
        nodes.append({"id": "n", "type": "notification", "title": name, "body": "{query}"})
        connections.append({"from": "s", "to": "n"})
    return {"name": name, "nodes": nodes, "connections": connections}
workflows = [
    workflow("A megabyte", "saymega", "yes 'a line of a script that says a lot, over and over' | head -c 1048576", True),
    workflow("Fifteen megabytes", "sayfifteen", "yes 'another line of a script that says even more' | head -c 15728640", True),
    workflow("Fails at length", "faillong", "yes 'went wrong in a long and winding way' | head -c 200000 >&2; exit 3", False),
]
for number, spec in enumerate(workflows, 1):
    print(json.dumps({"jsonrpc": "2.0", "id": number, "method": "tools/call",
                      "params": {"name": "create_workflow", "arguments": {"workflow": spec}}}))
REQUESTS
VESK_DATA_DIR="$data" "$mcp" <"$work/requests" >"$work/mcp.log" 2>&1
[ "$(grep -c '"isError":false' "$work/mcp.log")" = 3 ] || fail "vesk-mcp did not create the workflows: $(cat "$work/mcp.log")"
vesk_approve_workflows "$data"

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
run_keyword() {
  show || fail "the shortcut did not show the panel to run '$1'"
  xdotool type --delay 30 "$1"
  xdotool key Return
}
said() { grep -c "^Vesk Launcher: $1" "$work/launcher.log" || true; }
# The longest a `--toggle` took, in milliseconds, while the notices came.
slowest=0
toggle_now() {
  local start=${EPOCHREALTIME//[.,]/}
  timeout 20 "$launcher" --toggle >>"$work/toggle.log" 2>&1 || fail "--toggle did not answer: $(cat "$work/toggle.log")"
  local took=$(((${EPOCHREALTIME//[.,]/} - start) / 1000))
  [ "$took" -le "$slowest" ] || slowest=$took
}

# What a `--toggle` takes here before any notice, the slowest of five once the panel has shown:
# the bound below is that and two seconds, so a build or a machine that is slow throughout (a
# sanitizer build takes 0.3 to 0.5 s) is measured against itself, while laying out megabytes
# takes far longer.
show || fail "the shortcut did not show the panel"
for _ in 1 2; do
  # A panel not yet in front is brought there by --toggle, not hidden.
  vesk_await 10 vesk_panel_shown || fail "the panel did not come to the front"
  toggle_now
  vesk_await 10 eval '! shown' || fail "--toggle did not hide the panel"
  toggle_now
done
vesk_await 10 vesk_panel_shown || fail "the panel did not come to the front"
toggle_now
vesk_await 10 eval '! shown' || fail "--toggle did not hide the panel"
before=$slowest
slowest=0

run_keyword saymega
run_keyword sayfifteen
for _ in 1 2 3 4; do
  toggle_now
  toggle_now
  run_keyword faillong
done
vesk_await 30 eval '[ "$(said "A megabyte: a line")" = 1 ]' || fail "the megabyte was not said once: $(tail -c 300 "$work/launcher.log")"
vesk_await 30 eval '[ "$(said "Fifteen megabytes: another line")" = 1 ]' ||
  fail "the fifteen megabytes were not said once: $(tail -c 300 "$work/launcher.log")"
vesk_await 30 eval '[ "$(grep -c "Fails at length" "$work/launcher.log")" = 4 ]' ||
  fail "the four failures were not each said once: $(grep -c "Fails at length" "$work/launcher.log")"
grep -q "more bytes not shown)$" "$work/launcher.log" || fail "standard error does not say how much of the output it left out"
toggle_now
toggle_now
vesk_await 10 eval '! shown' || fail "--toggle did not hide the panel"
echo "huge_notices_e2e: the slowest --toggle while the notices came took $slowest ms (before them $before ms); standard error holds $(wc -c <"$work/launcher.log") bytes"
[ "$slowest" -lt $((before + 2000)) ] || fail "the main thread was held: a --toggle took $slowest ms, $before ms before the notices"

notices=""
notices_shown() {
  notices="$(xdotool search --all --onlyvisible --pid "$app" --name "^Vesk Launcher Notices$" | head -n1)"
  [ -n "$notices" ]
}
vesk_await 10 notices_shown || fail "no notices' window showed"
geometry="$(xwininfo -id "$notices")"
x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$geometry")
y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$geometry")
width=$(sed -n 's/.*Width: *//p' <<<"$geometry")
height=$(sed -n 's/.*Height: *//p' <<<"$geometry")
echo "huge_notices_e2e: the notices' window is ${width}x${height} at $x,$y"
import -window root "$screenshots/huge_notices.png"
[ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + width)) -le 1280 ] && [ $((y + height)) -le 800 ] ||
  fail "the notices' window (${width}x${height} at $x,$y) leaves the 1280x800 screen"
echo "huge_notices_e2e: passed"
