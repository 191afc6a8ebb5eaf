#!/usr/bin/env bash
# Times the file index's crawl beside plocate's updatedb over the same synthetic trees (SIZES,
# 250,000 and 1,000,000 files by default, on tmpfs when there is one): the median wall time and
# CPU time (user and system) of RUNS runs (3 by default), the peak resident memory of each, and
# our ratio to updatedb. updatedb writes a new database every run: given the one of an earlier
# run it would reuse the listings of unchanged folders, while our crawl starts from nothing.
# Runs alternate, so that the load of the moment falls on every tool alike. CPU time does not
# depend on the load; wall time does, so run it pinned (taskset) and note the load it prints. BASELINE names
# another build's file_query, timed beside ours (figures before and after a change). updatedb
# comes from plocate, installed when missing; it serves this timing only. Run scripts/test
# once first: it builds file_query.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/bench/compare_setup.sh"
tool="$root/build/bench/file_query"
vesk_require_built "$tool"
vesk_install_missing plocate:updatedb

base=/tmp
[ -d /dev/shm ] && base=/dev/shm
work="$(mktemp -d "$base/vesk-crawl-compare.XXXXXX")"
trap 'rm -rf "$work"' EXIT
read -ra sizes <<< "${SIZES:-250000 1000000}"
for files in "${sizes[@]}"; do "$tool" make-tree "$work/tree-$files" "$files"; done

python3 - "$work" "$tool" "${BASELINE:-}" "${RUNS:-3}" "${sizes[@]}" <<'PY'
import os, statistics, subprocess, sys, time

work, tool, baseline, runs = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
targets = {250000: (2, 80), 1000000: (6, 250)}  # seconds, MB

def verdict(met):
    return "met" if met else "not met"

def measure(command):
    started = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    if status != 0:
        sys.exit(f"{' '.join(command)} failed")
    return time.perf_counter() - started, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024

print(f"load average {os.getloadavg()[0]:.2f} on {os.cpu_count()} cores, "
      f"this run may use {len(os.sched_getaffinity(0))}")

for files in map(int, sys.argv[5:]):
    tree = f"{work}/tree-{files}"
    # A search without words indexes the tree and times only that (120: the rows it would show).
    commands = {"vesk": [tool, "search", tree, "120"]}
    if baseline:
        commands["before"] = [baseline, "search", tree, "120"]
    database = f"{work}/plocate.db"
    commands["updatedb"] = ["updatedb", "--require-visibility", "0", "--database-root", tree,
                            "--output", database]
    seconds = {name: [] for name in commands}
    cpu = {name: [] for name in commands}
    peak = {name: 0.0 for name in commands}
    for _ in range(runs):
        for name, command in commands.items():
            if name == "updatedb" and os.path.exists(database):
                os.remove(database)
            wall, used, megabytes = measure(command)
            seconds[name].append(wall)
            cpu[name].append(used)
            peak[name] = max(peak[name], megabytes)
    median = {name: statistics.median(times) for name, times in seconds.items()}
    figures = ", ".join(f"{name} {median[name]:.2f} s (CPU {statistics.median(cpu[name]):.2f} s) {peak[name]:.0f} MB"
                        for name in commands)
    ratios = ", ".join(f"{name} {median[name] / median['updatedb']:.2f}" for name in commands if name != "updatedb")
    print(f"{files:,} files: {figures}")
    print(f"  time against updatedb: {ratios} (goal at most 0.75): "
          f"{verdict(median['vesk'] <= 0.75 * median['updatedb'])}")
    if files in targets:
        limit, megabytes = targets[files]
        print(f"  vesk {median['vesk']:.2f} s (goal under {limit} s): {verdict(median['vesk'] < limit)}; "
              f"peak {peak['vesk']:.0f} MB (goal under {megabytes} MB): {verdict(peak['vesk'] < megabytes)}")
PY
