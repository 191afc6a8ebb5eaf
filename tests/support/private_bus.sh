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
  vesk_bus_group=""
  # setsid makes the daemon the leader of a process group of its own, whose id is its pid. It
  # runs the daemon itself where it may (a script without job control), and forks it where the
  # shell has made the background job a group already (job control): so the daemon writes its
  # own pid, which is the group's id either way, before its address.
  # shellcheck disable=SC2016
  XDG_RUNTIME_DIR="$vesk_bus_runtime" setsid bash -c 'echo "$$" >&3; exec dbus-daemon "$@" --nofork --print-address=3' \
    vesk-bus "${configuration[@]}" 3>"$folder/bus-address" </dev/null >"$folder/bus.log" 2>&1 &
  vesk_bus_job=$!
  # The bus writes its address once it listens, and the pipe ends unwritten if it fails: its
  # start is waited for, however long a busy machine makes it (ctest's timeout bounds it).
  local group
  { read -r group && read -r address; } <"$folder/bus-address" || return 1
  # The group is ended later only while its leader is this daemon: its group id and its start
  # time are kept to tell it from a process that has been given the same pid since.
  [ "$(vesk_proc_field "$group" 3)" = "$group" ] || return 1
  vesk_bus_started="$(vesk_proc_field "$group" 20)"
  vesk_bus_group="$group"
  export DBUS_SESSION_BUS_ADDRESS="$address"
}

# Field N of /proc/<pid>/stat counted after the command's name (1: state, 3: process group,
# 20: start time); nothing when no such process is there.
vesk_proc_field() {
  local stat fields
  stat="$(cat "/proc/$1/stat" 2>/dev/null)" || return 0
  read -r -a fields <<<"${stat##*) }"
  echo "${fields[$(($2 - 1))]:-}"
}

# Whether the bus's group may be signalled: its leader is still the daemon it started, or the
# leader has gone and processes are left in the group (a pid still used as a group's id is not
# given to another process, so they are the bus's services).
vesk_bus_group_ours() {
  local leader
  leader="$(vesk_proc_field "$vesk_bus_group" 20)"
  if [ -n "$leader" ]; then
    [ "$leader" = "$vesk_bus_started" ] && [ "$(vesk_proc_field "$vesk_bus_group" 3)" = "$vesk_bus_group" ]
  else
    ! vesk_bus_group_ended
  fi
}

vesk_bus_end() {
  [ -n "${vesk_bus_group:-}" ] || return 0
  local runtime
  ! vesk_bus_group_ours || kill -TERM -- "-$vesk_bus_group" 2>/dev/null || true
  # Without job control the job is the daemon itself; with it, setsid's parent, long ended.
  wait "$vesk_bus_job" 2>/dev/null || true
  # A service may take a moment to end after the signal (the document portal detaches its file
  # system first); one still there five seconds after it is killed. The five seconds are the
  # clock's (EPOCHREALTIME, in microseconds once its decimal sign is dropped), not a count of
  # looks: on a busy machine each look (a ps) takes longer, and fifty of them took most of a
  # check's minute.
  local deadline=$((${EPOCHREALTIME//[!0-9]/} + 5000000))
  while ! vesk_bus_group_ended && [ "${EPOCHREALTIME//[!0-9]/}" -lt "$deadline" ]; do
    sleep 0.1
  done
  ! vesk_bus_group_ours || kill -KILL -- "-$vesk_bus_group" 2>/dev/null || true
  for runtime in "$vesk_bus_runtime" "$@"; do
    ! mountpoint -q "$runtime/doc" 2>/dev/null || fusermount3 -u -z "$runtime/doc" 2>/dev/null || true
  done
  vesk_bus_group=""
}

# Whether no live process is left in the bus's process group (a zombie has ended).
vesk_bus_group_ended() { ! ps -o stat= -g "$vesk_bus_group" | grep -qv '^Z'; }
