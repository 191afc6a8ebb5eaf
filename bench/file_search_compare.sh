#!/usr/bin/env bash
# Builds one synthetic tree (FILES files, 250,000 by default, on tmpfs when there is one) and
# times the file index's name query for a few words beside fd (which walks the disk each time)
# and plocate (over a database that updatedb builds for the tree). All three match names, not
# whole paths, and stop at the number of results the launcher shows (SHOWN, 120 as file_query
# asks for); each prints the median of its runs. fd and plocate are installed when missing;
# they serve this timing only. Run scripts/test once first: it builds file_query.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/bench/compare_setup.sh"
tool="$root/build/bench/file_query"
vesk_require_built "$tool"
vesk_install_missing fd-find:fdfind:fd plocate:plocate
fd="$(command -v fdfind || command -v fd)"

base=/tmp
[ -d /dev/shm ] && base=/dev/shm
work="$(mktemp -d "$base/vesk-file-compare.XXXXXX")"
trap 'rm -rf "$work"' EXIT
files="${FILES:-250000}"
"$tool" make-tree "$work/tree" "$files"
updatedb --require-visibility 0 --database-root "$work/tree" --output "$work/plocate.db"
words=(report thes budget zebra)

shown="${SHOWN:-120}"
"$tool" search "$work/tree" "$shown" "${words[@]}"
for word in "${words[@]}"; do
  hyperfine --ignore-failure --style none --warmup 2 --runs "${RUNS:-10}" --export-json "$work/$word.json" \
    -n fd "'$fd' --ignore-case --fixed-strings --max-results $shown '$word' '$work/tree' > /dev/null" \
    -n plocate "plocate --database '$work/plocate.db' --ignore-case --basename --limit $shown '$word' > /dev/null" \
    > /dev/null
  python3 - "$work/$word.json" "$word" <<'PY'
import json, sys
results = {r["command"]: r["median"] for r in json.load(open(sys.argv[1]))["results"]}
print(f"\"{sys.argv[2]}\": fd {results['fd'] * 1000:.1f} ms, plocate {results['plocate'] * 1000:.1f} ms")
PY
done
