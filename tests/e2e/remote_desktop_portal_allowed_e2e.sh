#!/usr/bin/env bash
# Text into a native window on GNOME (headless mutter) when the user allows it: a snippet chosen
# in the panel while the tests' native window had the keyboard makes the desktop's
# RemoteDesktop portal ask, and the test answers its dialog as a user would, through the
# accessibility bus, with "Share". The snippet is then pasted into the window (Ctrl+V, whose
# keys the portal must pass on in the order sent) and the user's own copy is on the clipboard
# again; the next snippet goes the same way without a question.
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
echo "mutter: once the user allowed it, snippets were pasted into a native window through the RemoteDesktop portal"
