#!/usr/bin/env bash
# VeskLauncher's command line, option by option, with and without a running copy, on a private
# X server with a tray and a session bus of its own. Options that print or are wrong start
# nothing; --toggle, --show and --settings reach the running copy (through its socket, or on
# the bus when the socket is out of reach), or start one that does what they ask; --quit ends
# the running copy. Usage: command_line_e2e.sh <VeskLauncher> <version>
# [screenshot folder]. Ends only the processes it started, by their ids.
set -euo pipefail

if [ -z "${VESK_E2E_SESSION:-}" ]; then
  export VESK_E2E_SESSION=1
  exec "$(dirname "$0")/../support/on_private_bus" "$0" "$@"
fi

launcher="$1"
version="$2"
screenshots="${3:-$(dirname "$launcher")/screenshots}"
mkdir -p "$screenshots"
source "$(dirname "$0")/../support/private_x.sh"


vesk_private_x || fail "Xvfb did not start"
vesk_everyday_home
export XDG_DATA_DIRS="$work/system" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_DATA_DIRS/applications"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb
vesk_start_tray || fail "trayer did not start"
data="$XDG_DATA_HOME/Vesk Launcher"

# The process that owns the application's name on the bus.
owner() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.GetConnectionUnixProcessID string:io.github.VeskLauncher | awk '/uint32/ {print $2}'
}

# Runs the launcher with the arguments given and checks its exit status and the start of its
# standard output and error: <status> <output start> <error start> -- <arguments…>.
expect() {
  local status="$1" out="$2" err="$3"; shift 4
  local got=0
  "$launcher" "$@" >"$work/out" 2>"$work/err" || got=$?
  local shown="VeskLauncher $*"
  [ "$got" -eq "$status" ] || fail "$shown: exit status $got, not $status; error: $(cat "$work/err")"
  [[ "$(cat "$work/out")" == "$out"* ]] || fail "$shown: printed '$(cat "$work/out")', not '$out…'"
  [[ "$(cat "$work/err")" == "$err"* ]] || fail "$shown: said '$(cat "$work/err")' on standard error, not '$err…'"
  [ -n "$out" ] || [ ! -s "$work/out" ] || fail "$shown: printed '$(cat "$work/out")'"
  [ -n "$err" ] || [ ! -s "$work/err" ] || fail "$shown: said '$(cat "$work/err")' on standard error"
}

# The program users run loads no Qt library, so that the application it becomes starts as
# fast as it would alone.
if ldd "$launcher" | grep -q "libQt"; then fail "VeskLauncher loads Qt: $(ldd "$launcher" | grep libQt)"; fi

usage="Usage: VeskLauncher [OPTION]"
# Options that print, and wrong ones: the same with and without a running copy.
printing_cases() {
  expect 0 "$usage" "" -- --help
  expect 0 "$usage" "" -- -h
  expect 0 "VeskLauncher $version"$'\n'"License GPL-3.0-or-later" "" -- --version
  expect 0 "VeskLauncher $version" "" -- -platform wayland --version
  expect 2 "" "VeskLauncher: unknown option '--bogus'"$'\n'"$usage" -- --bogus
  expect 2 "" "VeskLauncher: unknown option '-x'" -- -x
  expect 2 "" "VeskLauncher: unexpected argument 'files'" -- files
  expect 2 "" "VeskLauncher: unexpected argument 'now' after --toggle" -- --toggle now
  expect 2 "" "VeskLauncher: unexpected argument 'again' after --quit" -- --quit again
}

# Without a running copy, these start nothing: no process holds the name, the data folder
# holds what it held.
before="$(ls -A "$data")"
printing_cases
# Quitting starts nothing, so it needs no display.
DISPLAY="" expect 0 "" "" -- --quit
# A platform Qt has no plugin for is refused before Qt would abort on it; an empty folder of
# plugins of the user's own hides nothing Qt has.
mkdir -p "$work/no-plugins/platforms"
expect 2 "" "VeskLauncher: Qt has no platform plugin for 'nosuch'" -- -platform nosuch --toggle
QT_PLUGIN_PATH="$work/no-plugins" expect 2 "" "VeskLauncher: Qt has no platform plugin for 'nosuch'" -- -platform nosuch
# A platform whose plugin is there but reaches no display ends with a line of ours, not an abort.
got=0
DISPLAY="" WAYLAND_DISPLAY="" "$launcher" -platform xcb >"$work/out" 2>"$work/err" || got=$?
[ "$got" -eq 1 ] || fail "-platform xcb without a display: exit status $got, not 1; error: $(cat "$work/err")"
grep -q "^VeskLauncher: Qt could not start its platform" "$work/err" || fail "-platform xcb without a display said: $(cat "$work/err")"
vesk_bus_owned && fail "an option that prints started the launcher"
[ "$(ls -A "$data")" = "$before" ] || fail "an option that prints touched the data folder: $(ls -A "$data")"

hidden() { ! vesk_panel_viewable; }
settings_window() { xdotool search --all --pid "$app" --name "^Vesk Launcher Settings$" | head -n1; }
settings_open() {
  local window
  window="$(settings_window)"
  [ -n "$window" ] && xwininfo -id "$window" | grep -q "IsViewable"
}
# Return on a calculator query copies its answer.
copies() { xdotool key Return; vesk_await 5 clipboard_is "$1"; }
clipboard_is() { [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$1" ]; }

# Starts the first copy with the arguments given; $app is its pid once it owns the name.
start_with() {
  "$launcher" "$@" >"$work/launcher.log" 2>&1 &
  app=$!
  pids+=("$app")
  vesk_await 15 vesk_bus_owned || fail "VeskLauncher $* did not start the launcher"
  [ "$(owner)" = "$app" ] || fail "VeskLauncher $*: the name is not held by the process started"
}
# --quit ends the running copy, which exits with status 0 and gives up the name. Given an
# empty runtime folder ($1), it asks on the bus, as when the socket is out of reach.
quit_running() {
  DISPLAY="" XDG_RUNTIME_DIR="${1-$XDG_RUNTIME_DIR}" expect 0 "" "" -- --quit
  local status=0
  wait "$app" || status=$?
  [ "$status" -eq 0 ] || fail "--quit ended the launcher with status $status"
  vesk_bus_owned && fail "the name is still held after --quit"
  return 0
}

# Without a running copy, --show TEXT starts one that shows the panel with TEXT typed in.
start_with --show "6*7"
vesk_await 10 vesk_panel_shown || fail "--show 6*7 did not show the panel of the copy it started"
vesk_await 10 vesk_tray_icon_of "$app" || fail "the launcher put no icon in the tray"
copies 42 || fail "--show 6*7 did not type its text into the panel"

# With a running copy: each request reaches it, and the asking process ends at once.
expect 0 "" "" -- --toggle
vesk_await 5 vesk_panel_shown || fail "--toggle did not show the hidden panel"
expect 0 "" "" -- --toggle
vesk_await 5 hidden || fail "--toggle did not hide the panel in front"
expect 0 "" "" -- --show "2+2"
vesk_await 5 vesk_panel_shown || fail "--show 2+2 did not show the panel"
import -window "$(vesk_panel)" "$screenshots/command_line_show.png" || true
copies 4 || fail "--show 2+2 did not type its text into the running panel"
expect 0 "" "" -- --show
vesk_await 5 vesk_panel_shown || fail "--show did not show the panel"
xdotool key Escape
# A copy the socket does not reach (an earlier version's, say) is asked on the bus.
XDG_RUNTIME_DIR="$work/elsewhere" expect 0 "" "" -- --show "3+3"
vesk_await 5 vesk_panel_shown || fail "--show 3+3 on the bus did not show the panel"
copies 6 || fail "--show 3+3 on the bus did not type its text into the running panel"
expect 0 "" "" -- --settings
vesk_await 10 settings_open || fail "--settings did not open the settings window"
import -window "$(settings_window)" "$screenshots/command_line_settings.png" || true
printing_cases
kill -0 "$app" 2>/dev/null || fail "an option that prints ended the running copy"
[ "$(owner)" = "$app" ] || fail "an option that prints took the name from the running copy"
# Calls of shapes its objects do not take, as any program on the bus may send them: the tray
# menu's (as a tray reads it) and the application's own. Each is refused, and the copy goes on.
wrong_shapes=(
  "/MenuBar com.canonical.dbusmenu GetGroupProperties a(ii)as 1 1 2 0"
  "/MenuBar com.canonical.dbusmenu EventGroup a(is) 1 1 clicked"
  "/MenuBar com.canonical.dbusmenu EventGroup ai 1 1"
  "/MenuBar com.canonical.dbusmenu EventGroup a(sivu) 1 clicked 1 i 0 0"
  "/MenuBar com.canonical.dbusmenu AboutToShowGroup a(i) 1 0"
  "/MenuBar com.canonical.dbusmenu AboutToShowGroup aai 1 1 0"
  "/io/github/VeskLauncher io.github.VeskLauncher.Application Show i 7"
)
for call in "${wrong_shapes[@]}"; do
  # The words of the call are split on purpose.
  # shellcheck disable=SC2086
  busctl --user call io.github.VeskLauncher $call >"$work/out" 2>&1 && fail "busctl call $call was answered: $(cat "$work/out")"
  [[ "$call" != /MenuBar* ]] || grep -q "takes the arguments" "$work/out" || fail "busctl call $call: $(cat "$work/out")"
  kill -0 "$app" 2>/dev/null || fail "the launcher ended on busctl call $call"
done
busctl --user call io.github.VeskLauncher /MenuBar com.canonical.dbusmenu AboutToShowGroup ai 1 0 >/dev/null ||
  fail "the menu did not answer a right call after the wrong ones"
quit_running ""

# Without a running copy, --settings and --toggle start one that does what they ask.
start_with --settings
vesk_await 10 settings_open || fail "--settings did not open the settings window of the copy it started"
quit_running
start_with --toggle
vesk_await 10 vesk_panel_shown || fail "--toggle did not show the panel of the copy it started"
quit_running

# The program users run, copied where no application lies beside it, says which file it could
# not start and fails.
mkdir -p "$work/lonely/bin"
cp "$launcher" "$work/lonely/bin/VeskLauncher"
status=0
"$work/lonely/bin/VeskLauncher" --toggle >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 1 ] || fail "without the application beside it VeskLauncher ended with status $status"
[[ "$(cat "$work/err")" == "Vesk Launcher: cannot start $work/lonely/"*"/VeskLauncher: No such file or directory"* ]] ||
  fail "without the application beside it VeskLauncher said '$(cat "$work/err")'"
echo "command_line_e2e: passed"
