# Sourced by the checks that need a session bus of their own (tests/support/on_private_bus and
# the Wayland session). The bus runs as a process group of its own with its output in a file:
# the services it starts (the portals, the document portal with its file system, the
# permission store) are its children, so they never hold a check's output open, and ending the
# group ends them all.
#
#   vesk_bus_start <folder> [config file]
#       Starts dbus-daemon (the session configuration unless a file is given), writes its
#       output to <folder>/bus.log and exports DBUS_SESSION_BUS_ADDRESS; $vesk_bus_group holds
#       its process group. The services it starts use <folder>/bus-runtime as their runtime
#       folder unless the check gives them another. Returns 1 when the bus did not start.
#   vesk_bus_end [runtime folder…]
#       Ends the bus and every service it started, and detaches the document portal's file
#       system from its runtime folder and from each folder given.

vesk_bus_start() {
  local folder="$1" address configuration=(--session)
  [ -z "${2:-}" ] || configuration=(--config-file="$2")
  mkdir -p -m 700 "$folder/bus-runtime"
  mkfifo "$folder/bus-address"
  vesk_bus_runtime="$folder/bus-runtime"
  # In a script without job control a background command shares the script's process group,
  # so setsid makes the daemon itself the leader of a new one, whose id is its pid.
  XDG_RUNTIME_DIR="$vesk_bus_runtime" setsid dbus-daemon "${configuration[@]}" --nofork --print-address=3 3>"$folder/bus-address" \
    </dev/null >"$folder/bus.log" 2>&1 &
  vesk_bus_group=$!
  # The bus writes its address once it listens, and the pipe ends unwritten if it fails: its
  # start is waited for, however long a busy machine makes it (ctest's timeout bounds it).
  read -r address <"$folder/bus-address" || return 1
  export DBUS_SESSION_BUS_ADDRESS="$address"
}

vesk_bus_end() {
  [ -n "${vesk_bus_group:-}" ] || return 0
  local runtime
  kill -TERM -- "-$vesk_bus_group" 2>/dev/null || true
  wait "$vesk_bus_group" 2>/dev/null || true
  # A service may take a moment to end after the signal (the document portal detaches its file
  # system first); one still there after five seconds is killed.
  local tries=50
  while ! vesk_bus_group_ended && [ "$tries" -gt 0 ]; do
    tries=$((tries - 1))
    sleep 0.1
  done
  kill -KILL -- "-$vesk_bus_group" 2>/dev/null || true
  for runtime in "$vesk_bus_runtime" "$@"; do
    ! mountpoint -q "$runtime/doc" 2>/dev/null || fusermount3 -u -z "$runtime/doc" 2>/dev/null || true
  done
  vesk_bus_group=""
}

# Whether no live process is left in the bus's process group (a zombie has ended).
vesk_bus_group_ended() { ! ps -o stat= -g "$vesk_bus_group" | grep -qv '^Z'; }
