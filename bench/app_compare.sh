#!/usr/bin/env bash
# Starts VeskLauncher and rofi one after the other on a private X server with a tray (trayer)
# and a session bus of their own, RUNS times each (9 by default), and prints the median time
# from start to the program's first window mapped, the same end for each (VeskLauncher and the
# bare Qt tray: the tray icon mapped in the tray; rofi: its drun window mapped), the median
# resident memory after IDLE_MS (2000) of idling, and the ratios to rofi's. Further
# VeskLauncher builds given as arguments (an older build, say) are measured in the same run, and
# so is qt_tray_floor, a bare Qt tray icon: the part of both figures that is Qt's own.
# rofi is installed when missing; it serves this comparison only. Run scripts/test once first.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

if [ -z "${VESK_COMPARE_SESSION:-}" ]; then
  export VESK_COMPARE_SESSION=1
  exec dbus-run-session -- "$0" "$@"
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

runs="${RUNS:-9}"
idle="${IDLE_MS:-2000}"
# One line per run: "<name> <milliseconds> <resident KiB>".
run() {
  case "$1" in
    rofi) echo "rofi $("$timer" "$idle" rofi -show drun)" ;;
    floor) echo "floor $("$timer" "$idle" "$floor")" ;;
    *) echo "$1 $("$timer" "$idle" "${launchers[${1#vesk}]}")" ;;
  esac
}
names=()
for index in "${!launchers[@]}"; do names+=("vesk$index"); done
names+=(rofi floor)
# The programs take turns, each round starting one further along the list: what a program
# leaves behind as it ends (the tray laying itself out again, say) falls on whichever starts
# next, and no program should always be the one after the same other.
for round in $(seq 0 $((runs - 1))); do
  for offset in "${!names[@]}"; do
    run "${names[$(((round + offset) % ${#names[@]}))]}" >> "$work/runs"
  done
done

python3 - "$work/runs" "${launchers[@]}" <<'PY'
import statistics, sys
rows = [line.split() for line in open(sys.argv[1])]
def medians(name):
    mine = [r for r in rows if r[0] == name]
    return statistics.median(float(r[1]) for r in mine), statistics.median(float(r[2]) for r in mine) / 1024
def verdict(met):
    return "met" if met else "not met"
rofi_ms, rofi_mb = medians("rofi")
print(f"rofi -show drun: start to window {rofi_ms:.1f} ms, idle resident {rofi_mb:.1f} MB")
floor_ms, floor_mb = medians("floor")
print(f"bare Qt tray icon (qt_tray_floor): start to tray icon {floor_ms:.1f} ms, idle resident {floor_mb:.1f} MB")
for index, path in enumerate(sys.argv[2:]):
    ms, mb = medians(f"vesk{index}")
    print(f"VeskLauncher ({path}): start to tray icon {ms:.1f} ms, idle resident {mb:.1f} MB; "
          f"beyond the bare Qt tray icon: {ms - floor_ms:+.1f} ms, {mb - floor_mb:+.1f} MB")
    print(f"  start to tray icon {ms / rofi_ms:.2f} of rofi's time (goal at most 0.8): {verdict(ms <= 0.8 * rofi_ms)}")
    print(f"  start to tray icon {ms - floor_ms:+.1f} ms beyond the bare Qt tray icon (goal at most 3 ms): "
          f"{verdict(ms - floor_ms <= 3)}")
    print(f"  idle resident {mb:.1f} MB, {mb / rofi_mb:.2f} of rofi's (goal at most 30 MB): {verdict(mb <= 30)}")
PY
