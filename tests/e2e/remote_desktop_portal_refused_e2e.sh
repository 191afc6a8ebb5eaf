#!/usr/bin/env bash
# Text into a native window on GNOME (headless mutter): a snippet chosen in the panel while the
# tests' native window had the keyboard makes the desktop's RemoteDesktop portal ask the user.
# The test answers the dialog as a user would, through the accessibility bus, with "Cancel":
# nothing is pasted, the snippet waits on the clipboard and the user is told "Copied — press
# Ctrl+Shift+V in a terminal, Ctrl+V elsewhere" (GNOME does not say which application it is).
#   remote_desktop_portal_refused_e2e.sh VeskLauncher   (VESK_WAYLAND_HELPERS names the tests' helpers)
set -euo pipefail
launcher="$1"
. "$(dirname "$0")/remote_desktop_portal_fixture.sh"

choose_shrug
vesk_wayland_consent cancel || fail "the RemoteDesktop portal asked nothing"
vesk_await 30 told || fail "the user was not told to paste the snippet themselves"
[ "$(xclip -selection clipboard -o)" = "$shrug" ] || fail "the snippet is not on the clipboard for the user to paste"
! vesk_wayland_window_says "pasted: $shrug" || fail "the snippet was pasted although the user said no"

echo "mutter: the RemoteDesktop portal asked, and the user who said no was told to paste the snippet themselves"
