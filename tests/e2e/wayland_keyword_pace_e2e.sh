#!/usr/bin/env bash
# A keyword typed into an X11 window on sway (xterm through Xwayland), with a German keyboard
# through the compositor, and the keys typed right after it at the paces auto-type tools type
# (5, 10 and 20 ms between one key event and the next): ";sx" then "@€|~" (AltGr) and Shift
# letters. The snippet's own text has the keys the German layout has elsewhere than XTest's
# default keyboard (z, y) and one it types with AltGr (€). Each round comes out with the keyword
# expanded and every key after it in order, or with the keyword as typed, or else is counted as
# wrong; the counts of each pace are printed. At 20 ms and slower, which the README names, a
# wrong round fails the test; faster paces are measured only. VESK_PACE_ROUNDS sets the rounds
# of each pace (5 unless set).
#
#   wayland_keyword_pace_e2e.sh LAUNCHER LAYOUT_KEYBOARD
set -euo pipefail
launcher="$1" keyboard="$2"
source "$(dirname "$0")/../support/wayland_session.sh"
vesk_wayland_session sway
vesk_wayland_require xterm
vesk_everyday_home
cat >"$XDG_DATA_HOME/Vesk Launcher/snippets.json" <<'JSON'
[{"id": "pace", "name": "Pace", "prefix": ";", "suffix": "", "isEnabled": true, "excludedBundleIDs": [],
  "snippets": [{"id": "sx", "name": "Short", "keyword": "sx", "content": "SHORT-zy€", "isEnabled": true,
                "autoExpands": true}]}]
JSON
"$launcher" >"$work/launcher.log" 2>&1 &
pids+=($!)

mkfifo "$work/keys"
"$keyboard" de <"$work/keys" >"$work/keyboard-de.log" 2>&1 &
pids+=($!)
exec {keys}>"$work/keys"
vesk_await 30 grep -qx ready "$work/keyboard-de.log" || fail "the German keyboard was not made"
typed_rounds=0
type_de() {
  echo "$1 $2" >&"$keys"
  typed_rounds=$((typed_rounds + 1))
  vesk_await 30 typed_since || fail "the German keyboard did not type '$2'"
}
typed_since() { [ "$(grep -cx typed "$work/keyboard-de.log")" -ge "$typed_rounds" ]; }

: >"$work/lines"
# A shell's line in xterm, as a user types one: each line read goes to $work/lines.
xterm -title "Pace xterm" -e sh -c "while IFS= read -r line; do printf '%s\n' \"\$line\" >>'$work/lines'; done" &
pids+=($!)
vesk_await 30 vesk_wayland_focused_title "Pace xterm" || fail "xterm did not get the keyboard"
lines_read=0
# Types TEXT and Return at PACE; $line is then the line xterm's shell read.
line_at() {
  type_de "$1" "$2"
  lines_read=$((lines_read + 1))
  vesk_await 30 line_came || fail "xterm's shell read no line after '$2'"
  line="$(sed -n "${lines_read}p" "$work/lines")"
}
line_came() { [ "$(wc -l <"$work/lines")" -ge "$lines_read" ]; }
# The launcher watches keys in X11 windows once it runs: a keyword typed until it expands. Not
# a vesk_await: line_at's own failures would go unsaid there.
vesk_read_uptime
warm_until=$((vesk_now + 6000))
until line_at 40 ";sx " && [ "$line" = "SHORT-zy€ " ]; do
  vesk_read_uptime
  [ "$vesk_now" -lt "$warm_until" ] ||
    fail "the keyword never expanded in xterm; its lines: $(sort "$work/lines" | uniq -c | tr '\n' ' ')"
done

typed=";sx@€|~ABCD"
expanded="SHORT-zy€@€|~ABCD"
rounds="${VESK_PACE_ROUNDS:-5}"
wrong_at_20=0
for pace in 5 10 20; do
  exact=0 as_typed=0 wrong=0
  for ((round = 0; round < rounds; round++)); do
    line_at "$pace" "$typed"
    case "$line" in
      "$expanded") exact=$((exact + 1)) ;;
      "$typed") as_typed=$((as_typed + 1)) ;;
      *) wrong=$((wrong + 1)); echo "at $pace ms: '$line'" ;;
    esac
  done
  echo "at $pace ms between key events: $exact expanded, $as_typed as typed, $wrong wrong of $rounds"
  [ "$pace" -lt 20 ] || wrong_at_20=$((wrong_at_20 + wrong))
done
[ "$wrong_at_20" = 0 ] || fail "keys typed at 20 ms after a keyword did not arrive as typed"
echo "wayland_keyword_pace_e2e: passed"
