#!/usr/bin/env bash
# Starts VeskLauncher and rofi one after the other on a private X server with a tray (trayer)
# and a session bus of their own, RUNS times each (15 by default), and prints, as the median
# over the rounds (of each round's own difference or ratio where two are set side by side):
#  - the time from start to the program's first window mapped (VeskLauncher and the bare Qt
#    tray: the tray icon mapped in the tray; rofi: its drun window), the CPU time the program
#    had used by then, and its resident memory after IDLE_MS (2000) of idling;
#  - the time from start to a window that takes typing: "VeskLauncher --show" to its panel
#    holding the keyboard, rofi to its window with the keyboard grabbed;
#  - once per build, after the rounds: the resident memory of a VeskLauncher whose panel was
#    shown, typed into and hidden, after USED_IDLE_S (60) seconds of idling.
# Further VeskLauncher builds given as arguments (an older build, say) are measured in the
# same run, and so is qt_tray_floor, a bare Qt tray icon, and with --panel a bare Qt panel
# beside it, timed and used as the launcher's is: the part of the figures that is Qt's own. rofi is installed when missing; it serves this comparison only. Run scripts/test
# once first.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

if [ -z "${VESK_COMPARE_SESSION:-}" ]; then
  export VESK_COMPARE_SESSION=1
  exec "$root/tests/support/on_private_bus" "$0" "$@"
fi

source "$root/bench/compare_setup.sh"
timer="$root/build/bench/window_start_timer"
floor="$root/build/bench/qt_tray_floor"
launchers=("$root/build/bin/VeskLauncher" "$@")
for launcher in "$timer" "$floor" "${launchers[@]}"; do vesk_require_built "$launcher"; done
vesk_install_missing rofi:rofi trayer:trayer

source "$root/tests/support/private_x.sh"
vesk_private_x || { echo "Xvfb did not start"; exit 1; }

# Fresh homes for both.
vesk_everyday_home
export QT_QPA_PLATFORM=xcb
vesk_start_tray || { echo "trayer did not start"; exit 1; }

runs="${RUNS:-15}"
idle="${IDLE_MS:-2000}"
# One line per start: "<name> <milliseconds> <resident KiB> <CPU milliseconds>"; a name
# ending in "-typing" is timed to a window that takes typing, and its memory is not read.
# A program that ends without a window ends the comparison, with the timer's word for it.
run() {
  local measured
  case "$1" in
    rofi-typing) measured="$("$timer" --keyboard 0 rofi -show drun)" ;;
    floor) measured="$("$timer" "$idle" "$floor")" ;;
    floor-typing) measured="$("$timer" --keyboard 0 "$floor" --panel)" ;;
    *-typing) measured="$("$timer" --keyboard 0 "${launchers[$(vesk_index "$1")]}" --show)" ;;
    *) measured="$("$timer" "$idle" "${launchers[$(vesk_index "$1")]}")" ;;
  esac
  echo "$1 $measured"
}
vesk_index() { local name="${1#vesk}"; echo "${name%-typing}"; }
names=()
for index in "${!launchers[@]}"; do names+=("vesk$index" "vesk$index-typing"); done
names+=(rofi-typing floor floor-typing)
# What a program leaves behind as it ends (the tray laying itself out again, say) falls on
# whichever starts next, so the order changes from round to round: round r takes the list
# turned by r/2 places, backwards when r is odd. Over any two rounds in a row each program
# starts once after the one before it in the list and once after the one behind it, so with
# three programs or more none always follows the same other, and each takes every place in
# the round in turn (with three, six rounds start them in all six orders).
count=${#names[@]}
for round in $(seq 0 $((runs - 1))); do
  for place in $(seq 0 $((count - 1))); do
    if [ $((round % 2)) -eq 0 ]; then step=$place; else step=$((count - 1 - place)); fi
    measured="$(run "${names[$(((round / 2 + step) % count))]}")"
    echo "$round $measured" >> "$work/runs"
  done
done

# Memory after use, once per build: the launcher started, its panel shown, a query typed, the
# panel hidden again as its shortcut does, and USED_IDLE_S of idling; the bare Qt panel the
# same way, shown at its start and hidden with Escape. One line per program:
# "<name> <resident KiB>".
used_idle="${USED_IDLE_S:-60}"
panel_hidden() { ! vesk_panel_viewable; }
focus_of() { xdotool getwindowfocus -f 2>/dev/null | xargs -r xdotool getwindowpid 2>/dev/null | grep -qx "$1"; }
"$floor" --panel 2>/dev/null &
app=$!
pids+=("$app")
vesk_await 20 focus_of "$app" || { echo "the bare Qt panel did not take the keyboard"; exit 1; }
xdotool type --delay 50 "terminal"
sleep 1
xdotool key Escape
vesk_await 20 bash -c "! xdotool search --onlyvisible --pid $app --name . >/dev/null" || true
sleep "$used_idle"
echo "floor $(awk '/^VmRSS:/ { print $2 }' "/proc/$app/status")" >> "$work/used"
kill "$app"
wait "$app" 2>/dev/null || true
for index in "${!launchers[@]}"; do
  launcher="${launchers[$index]}"
  "$launcher" 2>/dev/null &
  app=$!
  pids+=("$app")
  vesk_await 20 vesk_tray_icon_of "$app" || { echo "vesk$index put up no tray icon"; exit 1; }
  "$launcher" --show
  vesk_await 20 vesk_panel_shown || { echo "vesk$index did not show its panel"; exit 1; }
  xdotool type --delay 50 "terminal"
  sleep 1  # the results and their icons
  "$launcher" --toggle
  vesk_await 20 panel_hidden || { echo "vesk$index did not hide its panel"; exit 1; }
  sleep "$used_idle"
  echo "vesk$index $(awk '/^VmRSS:/ { print $2 }' "/proc/$app/status")" >> "$work/used"
  kill "$app"
  wait "$app" 2>/dev/null || true
done

python3 - "$work/runs" "$work/used" "$used_idle" "${launchers[@]}" <<'PY'
import statistics, sys
# One row per start: round, program, milliseconds, resident KiB, CPU milliseconds.
rows = [line.split() for line in open(sys.argv[1])]
used = dict((name, float(kib) / 1024) for name, kib in (line.split() for line in open(sys.argv[2])))
used_idle = sys.argv[3]
rounds = {}
for number, name, ms, kib, cpu in rows:
    rounds.setdefault(number, {})[name] = (float(ms), float(kib) / 1024, float(cpu))
def median(name, field):
    return statistics.median(r[name][field] for r in rounds.values())
# Each round starts every program once, close together: a start is set against the others of
# its own round, so that what slows the machine for a while weighs on both sides of a ratio.
def paired(name, other, compare, field=0):
    return statistics.median(compare(r[name][field], r[other][field]) for r in rounds.values())
def verdict(met):
    return "met" if met else "not met"
print(f"{len(rounds)} rounds; medians, and the median of each round's difference or ratio")
rofi_ms, rofi_mb = median("rofi-typing", 0), median("rofi-typing", 1)
print(f"rofi -show drun: start to its window taking typing {rofi_ms:.1f} ms")
floor_ms, floor_mb, floor_cpu = median("floor", 0), median("floor", 1), median("floor", 2)
print(f"bare Qt tray icon (qt_tray_floor): start to tray icon {floor_ms:.1f} ms, {floor_cpu:.1f} ms CPU, "
      f"idle resident {floor_mb:.1f} MB")
floor_typing = median("floor-typing", 0)
floor_typing_of_rofi = paired("floor-typing", "rofi-typing", lambda mine, theirs: mine / theirs)
print(f"bare Qt panel (qt_tray_floor --panel): start to the panel taking typing {floor_typing:.1f} ms, "
      f"{floor_typing_of_rofi:.2f} of rofi's time; resident after it was shown, typed into and hidden, and "
      f"{used_idle} s of idling: {used['floor']:.1f} MB")
for index, path in enumerate(sys.argv[4:]):
    name = f"vesk{index}"
    ms, mb, cpu = median(name, 0), median(name, 1), median(name, 2)
    beyond = paired(name, "floor", lambda mine, theirs: mine - theirs)
    cpu_beyond = paired(name, "floor", lambda mine, theirs: mine - theirs, 2)
    typing = median(f"{name}-typing", 0)
    typing_of_rofi = paired(f"{name}-typing", "rofi-typing", lambda mine, theirs: mine / theirs)
    print(f"VeskLauncher ({path}):")
    print(f"  start to tray icon {ms:.1f} ms, {beyond:+.1f} ms beyond the bare Qt tray icon")
    print(f"  CPU until the tray icon {cpu:.1f} ms, {cpu_beyond:+.1f} ms beyond the bare Qt tray icon's "
          f"(goal at most 5 ms): {verdict(cpu_beyond <= 5)}")
    typing_beyond = paired(f"{name}-typing", "floor-typing", lambda mine, theirs: mine - theirs)
    print(f"  --show until the panel takes typing {typing:.1f} ms, {typing_of_rofi:.2f} of rofi's time "
          f"(goal at most 1.2): {verdict(typing_of_rofi <= 1.2)}; {typing_beyond:+.1f} ms beyond the bare Qt panel")
    print(f"  idle resident {mb:.1f} MB, {mb - floor_mb:+.1f} MB beyond the bare Qt tray icon's")
    print(f"  resident after the panel was shown, typed into and hidden, and {used_idle} s of idling: "
          f"{used[name]:.1f} MB, {used[name] - used['floor']:+.1f} MB beyond the bare Qt panel's "
          f"(goal at most 32 MB): {verdict(used[name] <= 32)}")
PY
