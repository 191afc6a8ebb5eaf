#!/usr/bin/env bash
# The clipboard history in a Wayland session: VeskLauncher in a headless compositor, a native
# terminal holding the keyboard, records native programs' copies through data control as they
# are made (each of two copies in a row, with its text, the first kept though the second
# replaced it as it was read), never a copy marked concealed (its text offered beside KDE's
# marker, as password managers do), a huge copy cut to the history's limit, and gives up on a
# copy whose owner never sends it, recording the next; an X11 program that takes the clipboard
# through Xwayland and never sends it holds up none of three copies made a second apart after
# it, nor a sum's result copied from the panel: each is recorded, in order, within moments (the
# delays are printed). mutter offers no
# data control: there
# the two copies in a row, made with the tests' native window focused, reach the history
# through Xwayland, which mutter hands every copy at once, and say no source, for no
# application can know which native window is active there.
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
  "$copier" --hold --offer "text/plain;charset=utf-8" "first native copy" >"$work/first.log" 2>&1 &
  pids+=($!)
  vesk_await 20 grep -qx asked "$work/first.log" || fail "the launcher did not ask for the first copy"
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

# Notes, in the background, when each text given first shows in the history; the line
# "TEXT<tab>SECONDS" of each goes to the file FILE once all have (SECONDS empty for one that
# did not within a minute).
watch_history() {
  local file="$1"; shift
  python3 - "$history" "$file" "$@" <<'PY' &
import json, os, sys, time
history, seen_file, wanted = sys.argv[1], sys.argv[2], sys.argv[3:]
seen = {}
deadline = time.time() + 60
while len(seen) < len(wanted) and time.time() < deadline:
    try:
        texts = {item["text"] for item in json.load(open(history))["items"]}
    except (OSError, ValueError):
        texts = set()
    for text in wanted:
        if text in texts and text not in seen:
            seen[text] = time.time()
    time.sleep(0.02)
with open(seen_file + ".new", "w") as out:
    for text in wanted:
        out.write("%s\t%s\n" % (text, seen.get(text, "")))
os.rename(seen_file + ".new", seen_file)
PY
  pids+=($!)
}
# Whether each text of the file COPIED ("TEXT<tab>SECONDS", when it was copied) was recorded
# soon after, as the watcher's file SEEN says; prints each delay.
recorded_soon() {
  vesk_await 90 test -f "$2" || fail "the history watcher did not end"
  python3 - "$1" "$2" <<'PY'
import sys
copied = dict(line.rstrip("\n").split("\t") for line in open(sys.argv[1]))
seen = dict(line.rstrip("\n").split("\t") for line in open(sys.argv[2]))
late = False
for text, at in copied.items():
    if not seen[text]:
        print("never recorded: %s" % text)
        late = True
        continue
    delay = float(seen[text]) - float(at)
    print("recorded %.0f ms after the copy: %s" % (delay * 1000, text))
    # A bound far above the owner's half-second patience, for a busy machine, and far below
    # the time a read once waited for each format.
    late |= delay > 3.0
sys.exit(1 if late else 0)
PY
}

# Three copies a second apart, the first a second after the hung one.
vesk_hung_owner_takes "$hung_owner"
after_hung=("first copy after the hung one" "second copy after the hung one" "third copy after the hung one")
watch_history "$work/seen" "${after_hung[@]}"
: >"$work/copied"
for text in "${after_hung[@]}"; do
  sleep 1
  copy "$text"
  printf '%s\t%s\n' "$text" "$(date +%s.%N)" >>"$work/copied"
done
recorded_soon "$work/copied" "$work/seen" ||
  fail "a copy made after the hung X11 program's was not recorded, or came late"
newest_are "${after_hung[2]}" "${after_hung[1]}" "${after_hung[0]}" || fail "the copies after the hung one were not recorded in order"

# The launcher's own copy, a sum's result copied from the panel (Enter on it), after another
# hung copy. The panel is an X11 window: Enter goes to it through Xwayland.
vesk_hung_owner_takes "$hung_owner"
vesk_tray_icon_of() { return 1; }  # no tray here: the panel is any launcher window of its name
watch_history "$work/seen-sum" 42
"$launcher" --show "6*7" >>"$work/launcher.log" 2>&1 || fail "--show ended with status $?"
vesk_await 20 vesk_panel_shown || fail "the panel did not show with the keyboard on $compositor"
xdotool key Return
printf '42\t%s\n' "$(date +%s.%N)" >"$work/copied-sum"
recorded_soon "$work/copied-sum" "$work/seen-sum" ||
  fail "the sum's result copied from the panel after a hung copy was not recorded, or came late"
kill -0 "$app" || fail "VeskLauncher ended"
echo "$(basename "$0" .sh) on $compositor: passed"
