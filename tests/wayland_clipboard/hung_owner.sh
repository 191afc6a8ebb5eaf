# Sourced by the Wayland clipboard scripts, after wayland_session.sh: an X11 program that takes
# the clipboard through Xwayland and never sends it (or sends it late), whose copy reaches the
# Wayland clipboard through the compositor, whose every read of it waits for that program.
#
#   vesk_hung_owner_takes PROGRAM [--late MS]
#       Starts the program PROGRAM (vesk_test_x11_hung_owner), which takes the clipboard once
#       the compositor names its window active, and returns once its copy is offered on the
#       Wayland clipboard. The one started before ends first, so that its window leaves the
#       keyboard to the new one. With --late MS it answers each request MS milliseconds late.
#   vesk_hung_copy_offered   whether the clipboard holds an X11 program's copy, as the
#       compositor offers it: wl-copy's and the launcher's copies offer UTF8_STRING, and the
#       compositor offers an X11 copy's text under the names native programs ask for.

vesk_hung_owners=0
vesk_hung_owner_takes() {
  local program="$1"; shift
  vesk_hung_owners=$((vesk_hung_owners + 1))
  local log="$work/hung-$vesk_hung_owners.log" commands="$work/hung-$vesk_hung_owners.commands"
  if [ -n "${vesk_hung_pid:-}" ]; then
    kill "$vesk_hung_pid"
    wait "$vesk_hung_pid" 2>/dev/null || true
  fi
  mkfifo "$commands"
  "$program" "$@" <"$commands" >"$log" 2>&1 &
  vesk_hung_pid=$!
  pids+=($!)
  exec {vesk_hung_commands}>"$commands"
  vesk_await 20 grep -qx focused "$log" || fail "the hung X11 program's window did not get the keyboard"
  vesk_await 20 vesk_wayland_focused_title "Vesk hung owner" ||
    fail "$compositor does not name the hung X11 program's window active"
  echo take >&"$vesk_hung_commands"
  vesk_await 20 grep -qx owned "$log" || fail "the hung X11 program did not take the clipboard"
  vesk_await 20 vesk_hung_copy_offered || fail "the hung X11 program's copy did not reach the Wayland clipboard"
}

vesk_hung_copy_offered() {
  local types
  types="$(timeout 5 wl-paste --list-types 2>/dev/null)" && [ -n "$types" ] && ! grep -qx UTF8_STRING <<<"$types"
}
