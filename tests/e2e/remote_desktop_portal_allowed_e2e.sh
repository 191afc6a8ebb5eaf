#!/usr/bin/env bash
# Text into a native window on GNOME (headless mutter) when the user allows it: a snippet chosen
# in the panel while the tests' native window had the keyboard makes the desktop's
# RemoteDesktop portal ask, and the test answers its dialog as a user would, through the
# accessibility bus, with "Share". The snippet is then pasted into the window (Shift+Insert,
# whose keys the portal must pass on in the order sent) and the user's own copy is on the
# clipboard again; the next snippet goes the same way without a question, and so does one into
# foot, which pastes the PRIMARY selection on Shift+Insert, and one into a GTK text field
# (zenity's), which pastes the clipboard on it. A paste nothing reads leaves the snippet on the
# clipboard and tells the user so.
#   remote_desktop_portal_allowed_e2e.sh VeskLauncher   (VESK_WAYLAND_HELPERS names the tests' helpers)
set -euo pipefail
launcher="$1"
. "$(dirname "$0")/remote_desktop_portal_fixture.sh"

pastes() { grep -cxF "pasted: $shrug" "$work/window.log" || true; }
pasted_twice() { [ "$(pastes)" -ge 2 ]; }
restored() { [ "$(xclip -selection clipboard -o 2>/dev/null)" = "the user's own copy" ]; }

choose_shrug
vesk_wayland_consent share || fail "the RemoteDesktop portal asked nothing"
vesk_await 30 vesk_wayland_window_says "pasted: $shrug" || fail "the snippet did not arrive in the native window once the user allowed it"
vesk_await 30 restored || fail "the clipboard was not restored (it holds '$(xclip -selection clipboard -o)')"

"$launcher" --show "snip Shrug" >>"$work/launcher.log" 2>&1 || fail "--show ended with status $?"
vesk_await 30 vesk_panel_shown || fail "the panel was not shown with the keyboard the second time"
vesk_wayland_key Return
vesk_await 30 pasted_twice || fail "the next snippet did not arrive in the native window"
vesk_await 30 restored || fail "the clipboard was not restored after the next snippet"
! told || fail "the user was told to paste a snippet that was pasted"

# foot in front, once the tests' window is gone. What mutter focuses cannot be asked: a '#'
# typed until foot shows it tells that foot holds the keyboard.
kill "$window"
vesk_wayland_terminal
foot_typed() { sed 's/^#*//' "$work/terminal-typed"; }
foot_has_keyboard() {
  [ -s "$work/terminal-typed" ] || vesk_wayland_type "#"
  [ -s "$work/terminal-typed" ]
}
vesk_await 30 foot_has_keyboard || fail "foot did not get the keyboard on mutter"
"$launcher" --show "snip Shrug" >>"$work/launcher.log" 2>&1 || fail "--show ended with status $?"
vesk_await 30 vesk_panel_shown || fail "the panel was not shown with the keyboard over foot"
vesk_wayland_key Return
in_foot() { [ "$(foot_typed)" = "$shrug" ]; }
vesk_await 30 in_foot || fail "the snippet did not arrive in foot (it holds '$(cat -v "$work/terminal-typed")')"
vesk_await 30 restored || fail "the clipboard was not restored after the snippet went into foot"
! told || fail "the user was told to paste a snippet that foot pasted"

# A window that pastes nothing on the key: foot stopped, so nothing reads the snippet.
kill -STOP "$terminal_pid"
"$launcher" --show "snip Shrug" >>"$work/launcher.log" 2>&1 || fail "--show ended with status $?"
vesk_await 30 vesk_panel_shown || fail "the panel was not shown with the keyboard over the stopped foot"
vesk_wayland_key Return
vesk_await 30 told || fail "the user was not told that the snippet waits on the clipboard"
[ "$(xclip -selection clipboard -o)" = "$shrug" ] || fail "the unread snippet is not on the clipboard"
kill -CONT "$terminal_pid"
kill "$terminal_pid"

# A GTK text field in front: zenity's entry, native. It holds the keyboard once a '#' typed and
# copied there (Ctrl+A, Ctrl+C) is on the clipboard; the snippet then replaces the '#'.
vesk_wayland_require zenity
# GTK reads its settings' schemas from the system's data folder.
XDG_DATA_DIRS="$XDG_DATA_DIRS:/usr/share" zenity --entry --text="A GTK text field" >"$work/zenity.out" 2>"$work/zenity.log" &
zenity=$!
pids+=("$zenity")
clipboard_is() { [ "$(xclip -selection clipboard -o 2>/dev/null)" = "$1" ]; }
field_has_keyboard() {
  kill -0 "$zenity" || return 1
  vesk_wayland_type "#"
  vesk_wayland_ctrl a
  vesk_wayland_ctrl c
  clipboard_is "#"
}
# A failure inside the wait would go unsaid (its output is thrown away): it is told after it.
vesk_await 30 field_has_keyboard ||
  fail "zenity's field did not get the keyboard on mutter$(kill -0 "$zenity" 2>/dev/null || echo "; zenity ended")"
"$launcher" --show "snip Shrug" >>"$work/launcher.log" 2>&1 || fail "--show ended with status $?"
vesk_await 30 vesk_panel_shown || fail "the panel was not shown with the keyboard over zenity"
vesk_wayland_key Return
# The launcher gives back what was there marked as a passing copy: the sign that it has pasted.
given_back() {
  xclip -selection clipboard -t TARGETS -o 2>/dev/null | grep -qx org.nspasteboard.TransientType && clipboard_is "#"
}
vesk_await 30 given_back || fail "the clipboard was not restored after the snippet went into the field"
vesk_wayland_key Return
vesk_await 30 grep -q . "$work/zenity.out" || fail "zenity did not end on Return"
[ "$(sed 's/^#*//' "$work/zenity.out")" = "$shrug" ] || fail "the GTK field holds '$(cat "$work/zenity.out")', not the snippet"
echo "mutter: once the user allowed it, snippets were pasted into a native window, foot and a GTK field through the RemoteDesktop portal, and one nothing read stayed on the clipboard"
