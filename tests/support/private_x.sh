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
  local number
  read -r -t 10 number <"$work/display" || return 1
  export DISPLAY=":$number"
}

vesk_private_x_cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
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

# Points HOME and the XDG folders into $work, with the launcher's onboarding done, so that it
# starts as it does every day.
vesk_everyday_home() {
  export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME/Vesk Launcher"
  chmod 700 "$XDG_DATA_HOME/Vesk Launcher"
  echo '{"hasCompletedOnboarding": true}' > "$XDG_DATA_HOME/Vesk Launcher/settings.json"
}

# Says what failed, with the launcher's output when $work holds it, and ends the script.
fail() {
  echo "$(basename "$0" .sh): $*" >&2
  [ -f "$work/launcher.log" ] && sed 's/^/  launcher: /' "$work/launcher.log" >&2
  exit 1
}

# Polls `condition` (a command) every 0.1 s for at most `seconds`.
await() {
  local seconds="$1"; shift
  local tries=$((seconds * 10))
  while ! "$@" >/dev/null 2>&1; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.1
  done
}
