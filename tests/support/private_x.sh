# Sourced by the scripts that run the application on an X server of their own (the end-to-end
# test, bench/app_compare.sh): a work folder, the processes started (ended by id on exit) and
# a private Xvfb on the first free display. Call vesk_private_x after sourcing.

# Makes $work, ends every pid in $pids and removes $work when the script exits, and starts
# Xvfb with DISPLAY pointing at it. Returns 1 when the server did not start.
vesk_private_x() {
  work="$(mktemp -d)"
  pids=()
  trap vesk_private_x_cleanup EXIT
  mkfifo "$work/display"
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
  pids+=($!)
  # Xvfb writes its display once it listens, and the pipe ends unwritten if it fails: its
  # start is waited for, however long a busy machine makes it (ctest's timeout bounds it).
  local number
  read -r number <"$work/display" || return 1
  export DISPLAY=":$number"
}

vesk_private_x_cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}

# Sets $vesk_now to the hundredths of a second since the machine started: a clock that a step of
# the wall clock (a virtual machine resumed, its time set right) does not move. Such a step
# once ended every wait under way at once.
vesk_read_uptime() {
  local seconds rest
  read -r seconds rest </proc/uptime
  vesk_now=$((10#${seconds//./}))
}

# Polls `condition` (a command) every 0.1 s for at most `seconds` by the clock, however long
# each try takes on a busy machine; returns 1 when it never held.
vesk_await() {
  local seconds="$1"; shift
  vesk_read_uptime
  local deadline=$((vesk_now + seconds * 100))
  while ! "$@" >/dev/null 2>&1; do
    vesk_read_uptime
    [ "$vesk_now" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# The user's review of what an agent made in the data folder $1: every workflow enabled and
# approved.
vesk_approve_workflows() {
  python3 - "$1/workflows.json" <<'APPROVE'
import json, sys
workflows = json.load(open(sys.argv[1]))
for workflow in workflows:
    workflow["isEnabled"], workflow["pendingReview"] = True, False
json.dump(workflows, open(sys.argv[1], "w"))
APPROVE
}

# xdotool search ARGS, asked again when a window ended while it looked (Xlib then ends xdotool
# with a BadWindow error, and what it prints says nothing of the windows that are there). Prints
# the windows found; returns 1 only when every try met such an error.
vesk_search_windows() {
  local found errors try
  errors="$(mktemp)"
  for try in 1 2 3 4 5; do
    if found="$(xdotool search "$@" 2>"$errors")" || ! grep -q "X Error" "$errors"; then
      rm -f "$errors"
      [ -z "$found" ] || printf '%s\n' "$found"
      return 0
    fi
  done
  rm -f "$errors"
  return 1
}

# Starts trayer, a system tray, at the top right of the private server; $tray holds its pid,
# which $pids also gets. Returns 1 when no window of it shows within ten seconds.
vesk_start_tray() {
  trayer --edge top --align right --widthtype pixel --width 120 --heighttype pixel --height 24 >/dev/null 2>&1 &
  tray=$!
  pids+=("$tray")
  local _
  for _ in $(seq 100); do
    xdotool search --pid "$tray" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

# Prints the window of process `pid` that is embedded in the tray vesk_start_tray started: the
# program's tray icon. Returns 1 when there is none.
vesk_tray_icon_of() {
  local pid="$1" holder ours
  for holder in $(xdotool search --pid "$tray"); do
    for ours in $(xdotool search --pid "$pid"); do
      if xwininfo -tree -id "$holder" | grep -qi "$(printf '0x%x ' "$ours")"; then
        echo "$ours"
        return 0
      fi
    done
  done
  return 1
}

# The launcher panel of process $app: its window of that name that is not its tray icon (made
# on first show); whether it is mapped, and whether it is mapped and holds the keyboard focus
# (which may be on a window inside it).
vesk_panel() { xdotool search --all --pid "$app" --name "^Vesk Launcher$" | grep -vx "$(vesk_tray_icon_of "$app")" | head -n1; }
vesk_panel_viewable() { local window; window="$(vesk_panel)" && [ -n "$window" ] && xwininfo -id "$window" | grep -q "IsViewable"; }
vesk_panel_shown() {
  vesk_panel_viewable || return 1
  local focus
  focus="$(xdotool getwindowfocus -f)"
  [ "$focus" = "$(vesk_panel)" ] || xwininfo -tree -id "$(vesk_panel)" | grep -q "$(printf '0x%x ' "$focus")"
}

# Points HOME and the XDG folders into $work, with the launcher's onboarding done, so that it
# starts as it does every day.
vesk_everyday_home() {
  export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME/Vesk Launcher"
  chmod 700 "$XDG_DATA_HOME/Vesk Launcher"
  echo '{"hasCompletedOnboarding": true}' > "$XDG_DATA_HOME/Vesk Launcher/settings.json"
}

# vesk_everyday_home, with no applications of the machine, no session bus (the address
# leads nowhere) and Qt on the private X server.
vesk_everyday_home_without_bus() {
  vesk_everyday_home
  export XDG_DATA_DIRS="$work/system" DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus-here" QT_QPA_PLATFORM=xcb
  mkdir -p "$XDG_DATA_DIRS"
}

# Whether a process owns the application's name on the session bus: a copy is running.
vesk_bus_owned() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:io.github.VeskLauncher | grep -q "boolean true"
}

# Says what failed, with what the programs started wrote to $work/*.log, and ends the script.
fail() {
  echo "$(basename "$0" .sh): $*" >&2
  local log
  for log in "$work"/*.log; do [ -f "$log" ] && sed "s|^|  $(basename "$log" .log): |" "$log" >&2; done
  exit 1
}
