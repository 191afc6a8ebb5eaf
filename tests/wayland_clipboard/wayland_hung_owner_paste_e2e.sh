#!/usr/bin/env bash
# A multi-line snippet pasted into xterm (through Xwayland) while an X11 program holds the
# clipboard and never hands its text over, or hands it over 2.5 s late: the clipboard's earlier
# content cannot be read to be put back. Typed by its keyword (";ml") and chosen in the panel
# (--toggle, its name, Enter), each round ends in one of two true ways: the snippet is in (the
# keyword erased before it) and the user is told that its text stays on the clipboard in the
# owner's place; or nothing is pasted, the keyword stays as typed, the owner's copy stays on the
# clipboard and the user is told that the snippet was not inserted, and why, never that its text
# is on the clipboard. Either is told within 4 s of the keyword or of Enter, never after the late
# owner's answer (the delays are printed). The launcher's notices are read on its standard
# error, which says each of them.
#
#   wayland_hung_owner_paste_e2e.sh sway|kwin LAUNCHER X11_HUNG_OWNER
set -euo pipefail
compositor="$1" launcher="$2" hung_owner="$3"
source "$(dirname "$0")/../support/wayland_session.sh"
source "$(dirname "$0")/hung_owner.sh"
vesk_wayland_session "$compositor"
vesk_wayland_require wl-copy wl-paste xterm xdotool
vesk_everyday_home
cat >"$XDG_DATA_HOME/Vesk Launcher/snippets.json" <<'JSON'
[{"id": "lines", "name": "Lines", "prefix": ";", "suffix": "", "isEnabled": true, "excludedBundleIDs": [],
  "snippets": [{"id": "ml", "name": "Two lines", "keyword": "ml", "content": "line one\nline two", "isEnabled": true,
                "autoExpands": true}]}]
JSON
"$launcher" >"$work/launcher.log" 2>&1 &
app=$!
pids+=("$app")
vesk_wayland_history_follows "$XDG_DATA_HOME/Vesk Launcher/clipboard.json" || fail "no copy reached the history"

snippet=$'line one\nline two'
# What the launcher said since line $1 of its log: the notices of one round.
said_since() { tail -n "+$(($1 + 1))" "$work/launcher.log"; }
told_since() { said_since "$1" | grep -q "“Two lines” was not inserted\|clipboard's earlier content could not be kept\|Copied — press"; }
terminal_holds() { [ "$(cat "$typed")" = "$1" ]; }

rounds=0
# paste_round keyword|panel [--late MS]: the owner takes the clipboard, a new xterm gets the
# keyboard, and the snippet goes in the way given; the round's outcome is checked.
paste_round() {
  local way="$1"; shift
  vesk_hung_owner_takes "$hung_owner" "$@"
  rounds=$((rounds + 1))
  typed="$work/typed-$rounds"
  local title="Paste xterm $rounds" runs="$work/runs-$rounds"
  : >"$typed"
  xterm -title "$title" -e sh -c "stty -icanon -echo; touch '$runs'; exec cat > '$typed'" >/dev/null 2>&1 &
  pids+=($!)
  vesk_await 30 test -e "$runs" || fail "xterm did not start"
  vesk_await 30 vesk_wayland_focused_title "$title" || fail "xterm did not get the keyboard on $compositor"
  local before typed_before="" started
  before="$(wc -l <"$work/launcher.log")"
  if [ "$way" = keyword ]; then
    xdotool type --delay 30 ";ml"
    typed_before=";ml"
  else
    "$launcher" --toggle >>"$work/launcher.log" 2>&1 || fail "--toggle ended with status $?"
    vesk_await 20 vesk_panel_shown || fail "the panel did not show with the keyboard on $compositor"
    xdotool type --delay 30 "snip Two lines"
    xdotool key Return
  fi
  started="${EPOCHREALTIME//[.,]/}"
  local case="$way, owner $([ $# -gt 0 ] && echo "answering $2 ms late" || echo "hung")"
  local erased=""
  [ "$way" = keyword ] && erased=";ml"$'\x7f\x7f\x7f'
  # A late owner may hand its whole copy over in time (on a busy machine the insertion comes
  # seconds after the copy, which the clipboard monitor asked for at once): the snippet goes
  # in, the copy is put back, and there is nothing to say.
  put_back() { terminal_holds "$erased$snippet" && [ "$(timeout 5 wl-paste --no-newline)" = "the owner's own text" ]; }
  told_or_put_back() { told_since "$before" || { [ $# -gt 0 ] && put_back; }; }
  vesk_await 30 told_or_put_back "$@" ||
    fail "$case: the user was not told how the snippet went: $(said_since "$before"); xterm was given '$(cat -A "$typed")', the clipboard offers $(timeout 5 wl-paste --list-types | tr '\n' ' ')and holds '$(timeout 5 wl-paste --no-newline | head -c 200 | cat -A)'"
  if ! told_since "$before"; then
    echo "$case: inserted, the owner's copy put back, nothing said"
    return
  fi
  local now="${EPOCHREALTIME//[.,]/}" took
  took=$(((now - started) / 1000))
  echo "$case: told $took ms after the keyword or Enter"
  # The read of the earlier content ends within a second; a late owner, already asked by the
  # clipboard monitor, would answer it 5 s on. Under load it was told within 2 s.
  [ "$took" -le 4000 ] || fail "$case: the user was told only $took ms after the keyword or Enter"
  local said
  said="$(said_since "$before")"
  ! grep -q "Copied — press" <<<"$said" ||
    fail "$case: the paste key pasted nothing into xterm, and the snippet's text took the owner's copy's place: $said"
  if grep -q "“Two lines” was not inserted" <<<"$said"; then
    ! grep -q "in its place" <<<"$said" ||
      fail "$case: the snippet was not inserted, but the user was told its text is on the clipboard: $said"
    ! grep -q "clipboard's earlier content could not be kept" <<<"$said" ||
      fail "$case: the user was told both that the snippet was not inserted and that it was: $said"
    vesk_hung_copy_offered ||
      fail "$case: nothing was pasted, but the owner's copy left the clipboard (it offers $(timeout 5 wl-paste --list-types | tr '\n' ' '))"
    terminal_holds "$typed_before" || fail "$case: not inserted, but xterm was given '$(cat -A "$typed")'"
    echo "$case: not inserted, the keyword as typed, the owner's copy kept: $(grep -o 'was not inserted: .*' <<<"$said")"
  else
    vesk_await 20 terminal_holds "$erased$snippet" ||
      fail "$case: the user was told the snippet went in, but xterm was given '$(cat -A "$typed")'"
    [ "$(timeout 5 wl-paste --no-newline)" = "$snippet" ] ||
      fail "$case: the user was told the snippet's text stays on the clipboard, which holds '$(timeout 5 wl-paste --no-newline)' (offered as $(timeout 5 wl-paste --list-types | tr '\n' ' '))"
    echo "$case: inserted, its text left on the clipboard"
  fi
}

for owner in "" "--late 2500"; do
  # shellcheck disable=SC2086  # no option, or the option and its value
  paste_round keyword $owner
  # shellcheck disable=SC2086
  paste_round panel $owner
done
kill -0 "$app" || fail "VeskLauncher ended"
echo "$(basename "$0" .sh) on $compositor: passed"
