#!/usr/bin/env bash
# The active application on KWin (Wayland), end to end: VeskLauncher in headless kwin_wayland
# learns through its KWin script which native window is active. A copy made while
# weston-terminal has the keyboard is "Copied from" its entry's name; a copy in an excluded
# application's window is not recorded; a report that does not come from KWin is refused; the
# script and its file are gone once the launcher has ended. A snippet chosen over the terminal,
# where no key reaches native windows (no RemoteDesktop portal answers here), waits on the
# clipboard and the user is told the key that pastes in a terminal: weston-terminal is one by
# its desktop entry's Categories, as no list of terminals names it.
#   kwin_active_application_e2e.sh VeskLauncher
set -euo pipefail
launcher="$1"
. "$(dirname "$0")/../support/wayland_session.sh"
vesk_wayland_session kwin
vesk_wayland_require wl-copy wl-paste weston-terminal xdotool dbus-monitor
vesk_everyday_home
# The tests' native window is the excluded application.
cat >"$XDG_DATA_HOME/Vesk Launcher/settings.json" <<'JSON'
{"hasCompletedOnboarding": true, "clipboard": {"excludedBundleIDs": ["vesk-test-window"]}}
JSON
export XDG_DATA_DIRS="$work/system"
mkdir -p "$XDG_DATA_DIRS/applications"
printf '[Desktop Entry]\nType=Application\nName=Weston Terminal\nExec=weston-terminal\nCategories=System;TerminalEmulator;\n' \
  >"$XDG_DATA_DIRS/applications/org.freedesktop.weston.wayland-terminal.desktop"
dbus-monitor --session "interface='org.freedesktop.Notifications',member='Notify'" >"$work/notifications.log" 2>&1 &
pids+=($!)
# KWin's reports to the launcher of the window it activates: a copy is made only once the
# launcher has been told, as a user's copy comes well after the window took the keyboard.
dbus-monitor --session "interface='io.github.VeskLauncher.KWinActiveWindow',member='Activated'" >"$work/activations.log" 2>&1 &
pids+=($!)
# How often KWin reported application $1 active, and whether more often than $2 times.
reports_of() { grep -c "string \"$1\"" "$work/activations.log" || true; }
reported_since() { [ "$(reports_of "$1")" -gt "$2" ]; }
terminal=org.freedesktop.weston.wayland-terminal

"$launcher" >"$work/launcher.log" 2>&1 &
app=$!
pids+=("$app")
history="$XDG_DATA_HOME/Vesk Launcher/clipboard.json"
script="$XDG_RUNTIME_DIR/vesk-launcher-kwin-active-window.js"
plugin=io.github.VeskLauncher.activeWindow
scripting() { dbus-send --session --print-reply --dest=org.kde.KWin /Scripting "org.kde.kwin.Scripting.$1" "${@:2}"; }
script_loaded() { scripting isScriptLoaded "string:$plugin" | grep -q "boolean true"; }

# The history's newest entries, newest first, as "text|source application" lines.
newest_are() {
  python3 - "$history" "$@" <<'PY'
import json, sys
items = json.load(open(sys.argv[1]))["items"]
wanted = sys.argv[2:]
found = [item["text"] + "|" + item.get("sourceApp", "") for item in items[:len(wanted)]]
sys.exit(0 if found == wanted else 1)
PY
}
copy() { wl-copy -- "$1" || fail "wl-copy could not copy"; }
vesk_wayland_history_follows "$history" || fail "no copy reached the history"
vesk_await 30 script_loaded || fail "KWin did not load the launcher's script"
[ "$(stat -c %a "$script")" = 600 ] || fail "the script file is $(stat -c %a "$script"), not 600"

reports="$(reports_of $terminal)"
vesk_wayland_terminal
vesk_await 30 reported_since $terminal "$reports" || fail "KWin did not tell the launcher that the terminal is active"
copy "copied in the terminal"
vesk_await 20 newest_are "copied in the terminal|Weston Terminal" ||
  fail "the terminal's copy was not said to come from it: $(head -c 400 "$history")"

# The excluded application's window takes the keyboard; when it closes, KWin gives it back to
# the terminal.
reports="$(reports_of vesk-test-window)"
vesk_wayland_window
vesk_await 30 reported_since vesk-test-window "$reports" || fail "KWin did not tell the launcher that the excluded window is active"
copy "copied in the excluded window"
reports="$(reports_of $terminal)"
kill "$window"
vesk_await 30 vesk_wayland_kwin_active $terminal || fail "the terminal did not get the keyboard back"
vesk_await 30 reported_since $terminal "$reports" || fail "KWin did not tell the launcher that the terminal is active again"
copy "copied in the terminal again"
vesk_await 20 newest_are "copied in the terminal again|Weston Terminal" "copied in the terminal|Weston Terminal" ||
  fail "a copy in the excluded window was recorded, or the next one was not: $(head -c 400 "$history")"

# Another program cannot say which window is active.
forged="$(dbus-send --session --print-reply --dest=io.github.VeskLauncher /io/github/VeskLauncher/KWinActiveWindow \
  io.github.VeskLauncher.KWinActiveWindow.Activated string:forged string:vesk-test-window string:x string:y 2>&1)" &&
  fail "a report from outside KWin was taken: $forged"
grep -q AccessDenied <<<"$forged" || fail "a report from outside KWin was not refused as such: $forged"
copy "copied after the forged report"
vesk_await 20 newest_are "copied after the forged report|Weston Terminal" || fail "the forged report changed the active application"

shrug='¯\_(ツ)_/¯'
"$launcher" --show "snip Shrug" >>"$work/launcher.log" 2>&1 || fail "--show ended with status $?"
vesk_await 30 vesk_panel_shown || fail "the panel was not shown with the keyboard"
xdotool key Return
# With no notification server on the bus, the launcher says it in a window of its own and on
# standard error instead.
told() { grep -qs "Copied — press Ctrl+Shift+V in a terminal, Ctrl+V elsewhere" "$work/notifications.log" "$work/launcher.log"; }
vesk_await 30 told || fail "the user was not told the key that pastes the snippet in a terminal: $(grep -A2 Notify "$work/notifications.log" | head -c 600)"
[ "$(wl-paste --no-newline)" = "$shrug" ] || fail "the snippet does not wait on the clipboard (it holds '$(wl-paste --no-newline)')"

kill -TERM "$app"
wait "$app" || fail "the launcher ended with status $? on SIGTERM"
! script_loaded || fail "the launcher's script stayed loaded in KWin after it ended"
[ ! -e "$script" ] || fail "the script file stayed after the launcher ended"
echo "$(basename "$0" .sh): passed"
