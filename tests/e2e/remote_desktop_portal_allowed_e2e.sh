#!/usr/bin/env bash
# Text into a native window on GNOME (headless mutter) once the user has allowed it: a snippet
# chosen in the panel while the tests' native window had the keyboard makes the desktop's
# RemoteDesktop portal ask, and the test answers its dialog as a user would, through the
# accessibility bus, with "Share". The dialog held the keyboard and gives it back at a moment
# nothing announces, so that snippet waits on the clipboard and the user is told "Copied —
# press Ctrl+V to paste". The next snippet is pasted into the window without a question, and
# the user's own copy is on the clipboard again afterwards.
#   remote_desktop_portal_allowed_e2e.sh VeskLauncher   (VESK_WAYLAND_HELPERS names the tests' helpers)
set -euo pipefail
launcher="$1"
. "$(dirname "$0")/remote_desktop_portal_fixture.sh"

choose_shrug
vesk_wayland_consent share || fail "the RemoteDesktop portal asked nothing"
vesk_await 30 told || fail "the snippet chosen while the desktop asked was neither pasted nor left to paste"
[ "$(xclip -selection clipboard -o)" = "$shrug" ] || fail "the snippet is not on the clipboard for the user to paste"

own_copy
vesk_await 30 vesk_wayland_window_holds_keyboard || fail "the native window did not get the keyboard back"
choose_shrug
vesk_await 30 vesk_wayland_window_says "pasted: $shrug" || fail "the snippet did not arrive in the native window"
restored() { [ "$(xclip -selection clipboard -o 2>/dev/null)" = "the user's own copy" ]; }
vesk_await 30 restored || fail "the clipboard was not restored (it holds '$(xclip -selection clipboard -o)')"
echo "mutter: once the user allowed it, the snippet was pasted into a native window through the RemoteDesktop portal"
