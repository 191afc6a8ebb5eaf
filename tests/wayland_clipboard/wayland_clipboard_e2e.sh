#!/usr/bin/env bash
# The clipboard history in a Wayland session: VeskLauncher in a headless compositor, a native
# terminal holding the keyboard, records native programs' copies through data control as they
# are made (each of two copies in a row, with its text, the first kept though the second
# replaced it as it was read), never a copy marked concealed (its text offered beside KDE's
# marker, as password managers do), a huge copy cut to the history's limit, and gives up on a
# copy whose owner never sends it, recording the next; an X11 program that takes the clipboard
# through Xwayland and never sends it holds up none of three copies made after it, the first
# while its read is under way, nor a sum's result copied from the panel: each is recorded, in
# order, no later than the same copies with no hung owner allow (the delays are printed).
# mutter offers no data control: there the two copies in a row, made with the tests' native
# window focused, reach the history through Xwayland, which mutter hands every copy at once,
# and say no source, for no application can know which native window is active there.
#
#   wayland_clipboard_e2e.sh sway|kwin|mutter LAUNCHER COPIER X11_HUNG_OWNER
set -euo pipefail
compositor="$1" launcher="$2" copier="$3" hung_owner="$4"
source "$(dirname "$0")/../support/wayland_session.sh"
source "$(dirname "$0")/hung_owner.sh"
vesk_wayland_session "$compositor"
vesk_wayland_require wl-copy
vesk_everyday_home
# Data control tells of copies whichever window has the keyboard; on sway a native terminal
# holds it, as when a user copies there, and on mutter the tests' native window.
case "$compositor" in
  sway) vesk_wayland_terminal ;;
  mutter) vesk_wayland_window ;;
esac

"$launcher" >"$work/launcher.log" 2>&1 &
app=$!
pids+=("$app")
history="$XDG_DATA_HOME/Vesk Launcher/clipboard.json"

# Whether the history file's newest entries are, newest first, the texts given.
newest_are() {
  python3 - "$history" "$@" <<'PY'
import json, sys
items = json.load(open(sys.argv[1]))["items"]
wanted = sys.argv[2:]
sys.exit(0 if [item["text"] for item in items[:len(wanted)]] == wanted else 1)
PY
}
# A copy through wl-copy, the clipboard tool of native programs; it serves the copy in the
# background until the next one replaces it.
copy() { wl-copy -- "$1" || fail "wl-copy could not copy"; }

# The launcher follows the clipboard once it has started: until then a copy is the content it
# finds at start, which it never records. Each try is a new copy.
try=0
ready() {
  try=$((try + 1))
  copy "ready $try"
  sleep 0.5
  [ -f "$history" ] && grep -q '"ready ' "$history"
}
vesk_await 60 ready || fail "no copy reached the history"

# Two copies in a row. A copy that another replaces before any program could ask for it is
# gone for every program, so the second comes once the first was taken up: through data
# control, as soon as the launcher has asked the first one's owner for it, whose pipe stays
# open until the second replaces the first (so the launcher is still reading the first when
# told of the second); on mutter, where copies reach the launcher through Xwayland, once the
# first is recorded.
if [ "$compositor" = mutter ]; then
  copy "first native copy"
  vesk_await 20 newest_are "first native copy" || fail "a copy was not recorded"
else
  # Its lines are read as they come, so that the second copy follows the asking at once, well
  # within the half second the launcher gives an owner's whole answer, on a busy machine too.
  mkfifo "$work/first.lines"
  "$copier" --hold --offer "text/plain;charset=utf-8" "first native copy" >"$work/first.lines" 2>"$work/first.log" &
  pids+=($!)
  exec {first_lines}<"$work/first.lines"
  asked=false
  while IFS= read -r -t 20 line <&"$first_lines"; do
    if [ "$line" = asked ]; then
      asked=true
      break
    fi
  done
  $asked || fail "the launcher did not ask for the first copy"
fi
copy "second native copy"
vesk_await 20 newest_are "second native copy" "first native copy" || fail "two copies in a row were not both recorded"
if [ "$compositor" = mutter ]; then
  python3 - "$history" <<'PY' || fail "a copy from a native window on mutter was given a source"
import json, sys
items = json.load(open(sys.argv[1]))["items"][:2]
sys.exit(0 if all(item.get("sourceApp") is None for item in items) else 1)
PY
  kill -0 "$app" || fail "VeskLauncher ended"
  echo "$(basename "$0" .sh) on $compositor: passed"
  exit 0
fi

"$copier" --offer "text/plain;charset=utf-8" "hunter2-concealed" --offer x-kde-passwordManagerHint secret \
  >"$work/copier.log" 2>&1 &
pids+=($!)
vesk_await 20 grep -qx copied "$work/copier.log" || fail "the concealed copy was not made"
copy "after the concealed copy"
vesk_await 20 newest_are "after the concealed copy" "second native copy" || fail "the copy after the concealed one was not recorded"
! grep -q hunter2 "$history" || fail "the concealed copy reached the history"

"$copier" --huge $((64 << 20)) >"$work/huge.log" 2>&1 &
pids+=($!)
vesk_await 20 grep -qx copied "$work/huge.log" || fail "the huge copy was not made"
huge_recorded() {
  python3 - "$history" <<'PY'
import json, string, sys
text = json.load(open(sys.argv[1]))["items"][0]["text"]
letters = string.ascii_lowercase
sys.exit(0 if len(text) == 100000 and text == "".join(letters[i % 26] for i in range(100000)) else 1)
PY
}
vesk_await 60 huge_recorded || fail "the huge copy was not recorded cut to 100000 characters"
"$copier" --stall >"$work/stall.log" 2>&1 &
pids+=($!)
vesk_await 20 grep -qx asked "$work/stall.log" || fail "the launcher did not ask for the stalled copy"
copy "after the stalled copy"
vesk_await 30 newest_are "after the stalled copy" || fail "a copy whose owner never sends it held up the next"

# From here on each copy is timed, from the command that makes it to the moment the history
# file holds it: a watcher in the background notes, as "MICROSECONDS<tab>TEXT" lines in
# $work/seen, the time it first sees each text that comes into the history. The history is
# written a second after its last change, so each copy is awaited before the next is made.
python3 - "$history" "$work/seen" <<'PY' &
import json, sys, time
history, seen_file = sys.argv[1], sys.argv[2]
def texts():
    try:
        return {item["text"] for item in json.load(open(history))["items"]}
    except (OSError, ValueError):
        return set()
known = texts()
open(seen_file, "w").close()
open(seen_file + ".ready", "w").close()
deadline = time.time() + 600
while time.time() < deadline:
    now = texts()
    with open(seen_file, "a") as out:
        for text in now - known:
            out.write("%d\t%s\n" % (time.time() * 1e6, text.replace("\n", "\\n")))
    known |= now
    time.sleep(0.02)
PY
pids+=($!)
vesk_await 60 test -e "$work/seen.ready" || fail "the history watcher did not start"
# When the watcher first saw TEXT in the history, in microseconds; fails while it has not.
seen_at() { awk -F'\t' -v text="$1" '$2 == text { print $1; found = 1; exit } END { exit !found }' "$work/seen"; }
# Makes the copy of TEXT with the command after it and waits for the history to hold it; $delay
# is then the milliseconds from the command's end to the watcher seeing TEXT.
timed_copy() {
  local text="$1" copied; shift
  "$@" || fail "'$*' did not copy '$text'"
  copied="${EPOCHREALTIME//[.,]/}"
  vesk_await 30 seen_at "$text" || fail "'$text' was not recorded within 30 s of its copy"
  delay=$((($(seen_at "$text") - copied) / 1000))
  echo "recorded $delay ms after the copy: $text"
}
# The panel shows the sum given, and Enter copies its result. The panel is an X11 window: Enter
# goes to it through Xwayland.
vesk_tray_icon_of() { return 1; }  # no tray here: the panel is any launcher window of its name
sum_from_panel() {
  "$launcher" --show "$1" >>"$work/launcher.log" 2>&1 || fail "--show ended with status $?"
  vesk_await 20 vesk_panel_shown || fail "the panel did not show with the keyboard on $compositor"
  xdotool key Return
}
# Whether a copy made after a hung one ($delay) came no later than the same kind of copy with no
# hung owner (the slowest of them took $1 ms) allows: the hung copy's read may still be under
# way when the copy is made, and the copies are recorded in order, so the owner's half-second
# patience, and as much again for a busy machine. A read held up for each format of the hung
# copy, or until the compositor gives up on its owner, takes seconds more.
not_held_up() { [ "$delay" -le $(($1 + 1000)) ]; }

# Three copies, and a sum's result copied from the panel, with no hung owner.
slowest_plain=0
for text in "first plain copy" "second plain copy" "third plain copy"; do
  timed_copy "$text" copy "$text"
  [ "$delay" -le "$slowest_plain" ] || slowest_plain=$delay
done
timed_copy 42 sum_from_panel "6*7"
plain_sum=$delay

# The same after an X11 program took the clipboard and hung, the first copy made at once.
vesk_hung_owner_takes "$hung_owner"
after_hung=("first copy after the hung one" "second copy after the hung one" "third copy after the hung one")
for text in "${after_hung[@]}"; do
  timed_copy "$text" copy "$text"
  not_held_up "$slowest_plain" ||
    fail "'$text' made after the hung X11 program's copy was recorded $delay ms after it, the copies without it within $slowest_plain ms"
done
newest_are "${after_hung[2]}" "${after_hung[1]}" "${after_hung[0]}" || fail "the copies after the hung one were not recorded in order"
vesk_hung_owner_takes "$hung_owner"
timed_copy 48 sum_from_panel "6*8"
not_held_up "$plain_sum" ||
  fail "the sum's result copied from the panel after a hung copy was recorded $delay ms after Enter, without it in $plain_sum ms"
kill -0 "$app" || fail "VeskLauncher ended"
echo "$(basename "$0" .sh) on $compositor: passed"
