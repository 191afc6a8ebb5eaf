#!/usr/bin/env bash
# Text into a native window on GNOME (headless mutter) when the user allows it: a snippet chosen
# in the panel while the tests' native window had the keyboard makes the desktop's
# RemoteDesktop portal ask, and the test answers its dialog as a user would, through the
# accessibility bus, with "Share". The dialog held the keyboard and gives it back at a moment
# nothing announces, so that snippet waits on the clipboard and the user is told "Copied —
# press Ctrl+V to paste", rather than being typed into a window that may not have the
# keyboard yet.
#   remote_desktop_portal_allowed_e2e.sh VeskLauncher   (VESK_WAYLAND_HELPERS names the tests' helpers)
set -euo pipefail
launcher="$1"
. "$(dirname "$0")/remote_desktop_portal_fixture.sh"

choose_shrug
vesk_wayland_consent share || fail "the RemoteDesktop portal asked nothing"
vesk_await 30 told || fail "the user was not told to paste the snippet chosen while the desktop asked"
[ "$(xclip -selection clipboard -o)" = "$shrug" ] || fail "the snippet is not on the clipboard for the user to paste"

! vesk_wayland_window_says "pasted: $shrug" || fail "the snippet was typed while the desktop's dialog held the keyboard"
echo "mutter: the snippet chosen while the desktop asked waits on the clipboard, and the user is told to paste it"
