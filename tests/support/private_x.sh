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
