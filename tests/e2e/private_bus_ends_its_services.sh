#!/usr/bin/env bash
# tests/support/on_private_bus ends with its command: a service that the bus started and that
# outlives the bus, ignoring the signal that ends it (as a portal busy with its file system
# may), neither holds the check's output open nor is left running. Usage:
# private_bus_ends_its_services.sh <on_private_bus>
set -euo pipefail

runner="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The bus finds its services in XDG_DATA_DIRS when it starts.
mkdir -p "$work/data/dbus-1/services"
cat >"$work/data/dbus-1/services/io.github.VeskLauncher.Lingering.service" <<SERVICE
[D-BUS Service]
Name=io.github.VeskLauncher.Lingering
Exec=/bin/sh -c 'trap "" TERM; echo \$\$ > "$work/service.new"; mv "$work/service.new" "$work/service"; exec sleep 100000'
SERVICE

# Starts the service and returns once it runs, after saying the bus's own pid; the command
# substitution below ends only once nothing holds its output open any more, so a service that
# kept it would hang the check until ctest's timeout.
start_service() {
  dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.GetConnectionUnixProcessID string:org.freedesktop.DBus | awk '{print $2}'
  dbus-send --session --type=method_call --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.StartServiceByName string:io.github.VeskLauncher.Lingering uint32:0
  while [ ! -s "$work/service" ]; do sleep 0.1; done
  echo "the service runs"
}
export -f start_service
export work

# Runs a command that starts the service on a private bus ("$@"), then checks that neither
# the bus nor the service is left running.
check() {
  local said bus service
  rm -f "$work/service"
  said="$(XDG_DATA_DIRS="$work/data" "$@")"
  bus="$(head -n 1 <<<"$said")"
  [ "$(tail -n 1 <<<"$said")" = "the service runs" ] || { echo "$*: the command said '$said'" >&2; exit 1; }
  service="$(cat "$work/service")"
  # An ended process may wait a moment as a zombie for whoever inherited it.
  for pid in "$bus" "$service"; do
    if ps -o stat= -p "$pid" | grep -qv '^Z'; then
      echo "$*: the bus's process $pid still runs after the command ended (bus $bus, service $service)" >&2
      exit 1
    fi
  done
}

check "$runner" bash -c start_service
# With job control, as in an interactive shell, a background job is a process group of its own
# already, and setsid forks the bus into another.
check bash -c 'set -m; source "${0%/*}/private_bus.sh"; vesk_bus_start "$work/jobs" || exit 1; start_service; vesk_bus_end' \
  "$runner"
echo "private_bus_ends_its_services: passed"
