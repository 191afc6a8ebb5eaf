#!/usr/bin/env bash
# A keyword typed into an X11 window on sway (xterm through Xwayland), with a German keyboard
# through the compositor, and the keys typed right after it at the paces auto-type tools type
# (5, 10 and 20 ms between one key event and the next): ";sx" then "@€|~" (AltGr) and Shift
# letters. Each round comes out with the keyword expanded and every key after it in order, or
# with the keyword as typed, or else is counted as wrong; the counts of each pace are printed.
# At 20 ms and slower, which the README names, a wrong round fails the test; faster paces are
# measured only. VESK_PACE_ROUNDS sets the rounds of each pace (5 unless set).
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
  "snippets": [{"id": "sx", "name": "Short", "keyword": "sx", "content": "SHORT", "isEnabled": true,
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

: >"$work/xterm-typed"
xterm -title "Pace xterm" -e sh -c "stty -icanon -echo; exec cat >>'$work/xterm-typed'" &
pids+=($!)
vesk_await 30 vesk_wayland_focused_title "Pace xterm" || fail "xterm did not get the keyboard"
# The launcher watches keys in X11 windows once it runs: a keyword typed until it expands.
warm() {
  : >"$work/xterm-typed"
  type_de 40 ";sx "
  sleep 1
  [ "$(cat "$work/xterm-typed")" = "SHORT " ]
}
vesk_await 60 warm || fail "the keyword never expanded in xterm (it holds '$(cat "$work/xterm-typed")')"

typed=";sx@€|~ABCD"
expanded="SHORT@€|~ABCD"
rounds="${VESK_PACE_ROUNDS:-5}"
settled() {
  local now
  now="$(cat "$work/xterm-typed")"
  [ "$now" = "$expanded" ] || [ "$now" = "$typed" ] || { [ "$now" = "${last:-}" ] && [ -n "$now" ] && [ "$((SECONDS - since))" -ge 3 ]; } || {
    [ "$now" != "${last:-}" ] && last="$now" since=$SECONDS
    return 1
  }
}
wrong_at_20=0
for pace in 5 10 20; do
  exact=0 as_typed=0 wrong=0
  for ((round = 0; round < rounds; round++)); do
    : >"$work/xterm-typed"
    last="" since=$SECONDS
    type_de "$pace" "$typed"
    vesk_await 30 settled || true
    result="$(cat "$work/xterm-typed")"
    case "$result" in
      "$expanded") exact=$((exact + 1)) ;;
      "$typed") as_typed=$((as_typed + 1)) ;;
      *) wrong=$((wrong + 1)); echo "at $pace ms: '$result'" ;;
    esac
    sleep 1.2  # the hold's second passes before the next keyword
  done
  echo "at $pace ms between key events: $exact expanded, $as_typed as typed, $wrong wrong of $rounds"
  [ "$pace" -lt 20 ] || wrong_at_20=$((wrong_at_20 + wrong))
done
[ "$wrong_at_20" = 0 ] || fail "keys typed at 20 ms after a keyword did not arrive as typed"
echo "wayland_keyword_pace_e2e: passed"
