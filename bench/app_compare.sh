#!/usr/bin/env bash
# Starts VeskLauncher and rofi one after the other on a private X server with a tray (trayer)
# and a session bus of their own, RUNS times each (15 by default), and prints the median time
# from start to the program's first window mapped, the same end for each (VeskLauncher and the
# bare Qt tray: the tray icon mapped in the tray; rofi: its drun window mapped), the median
# resident memory after IDLE_MS (2000) of idling, and the ratio of each start to rofi's and its
# difference to the bare Qt tray's, as the median over the rounds of each round's own. Further
# VeskLauncher builds given as arguments (an older build, say) are measured in the same run, and
# so is qt_tray_floor, a bare Qt tray icon: the part of both figures that is Qt's own.
# rofi is installed when missing; it serves this comparison only. Run scripts/test once first.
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
# One line per run: "<name> <milliseconds> <resident KiB>".
# A program that ends without a window ends the comparison, with the timer's word for it.
run() {
  local measured
  case "$1" in
    rofi) measured="$("$timer" "$idle" rofi -show drun)" ;;
    floor) measured="$("$timer" "$idle" "$floor")" ;;
    *) measured="$("$timer" "$idle" "${launchers[${1#vesk}]}")" ;;
  esac
  echo "$1 $measured"
}
names=()
for index in "${!launchers[@]}"; do names+=("vesk$index"); done
names+=(rofi floor)
# The programs take turns, each round starting one further along the list: what a program
# leaves behind as it ends (the tray laying itself out again, say) falls on whichever starts
# next, and no program should always be the one after the same other.
for round in $(seq 0 $((runs - 1))); do
  for offset in "${!names[@]}"; do
    measured="$(run "${names[$(((round + offset) % ${#names[@]}))]}")"
    echo "$round $measured" >> "$work/runs"
  done
done

python3 - "$work/runs" "${launchers[@]}" <<'PY'
import statistics, sys
# One row per start: round, program, milliseconds, resident KiB.
rows = [line.split() for line in open(sys.argv[1])]
rounds = {}
for number, name, ms, kib in rows:
    rounds.setdefault(number, {})[name] = (float(ms), float(kib) / 1024)
def median(name, field):
    return statistics.median(r[name][field] for r in rounds.values())
# Each round starts every program once, close together: a start is set against the others of
# its own round, so that what slows the machine for a while weighs on both sides of a ratio.
def paired(name, other, compare):
    return statistics.median(compare(r[name][0], r[other][0]) for r in rounds.values())
def verdict(met):
    return "met" if met else "not met"
print(f"{len(rounds)} rounds; medians, and the median of each round's difference or ratio")
rofi_ms, rofi_mb = median("rofi", 0), median("rofi", 1)
print(f"rofi -show drun: start to window {rofi_ms:.1f} ms, idle resident {rofi_mb:.1f} MB")
floor_ms, floor_mb = median("floor", 0), median("floor", 1)
print(f"bare Qt tray icon (qt_tray_floor): start to tray icon {floor_ms:.1f} ms, idle resident {floor_mb:.1f} MB")
for index, path in enumerate(sys.argv[2:]):
    name = f"vesk{index}"
    ms, mb = median(name, 0), median(name, 1)
    of_rofi = paired(name, "rofi", lambda mine, theirs: mine / theirs)
    beyond = paired(name, "floor", lambda mine, theirs: mine - theirs)
    print(f"VeskLauncher ({path}): start to tray icon {ms:.1f} ms, idle resident {mb:.1f} MB; "
          f"beyond the bare Qt tray icon: {beyond:+.1f} ms, {mb - floor_mb:+.1f} MB")
    print(f"  start to tray icon {of_rofi:.2f} of rofi's time (goal at most 0.8): {verdict(of_rofi <= 0.8)}")
    print(f"  start to tray icon {beyond:+.1f} ms beyond the bare Qt tray icon (goal at most 3 ms): "
          f"{verdict(beyond <= 3)}")
    print(f"  idle resident {mb:.1f} MB, {mb / rofi_mb:.2f} of rofi's (goal at most 30 MB): {verdict(mb <= 30)}")
PY
