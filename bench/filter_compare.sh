#!/usr/bin/env bash
# Times vesk_filter beside fzy and fzf on two inputs: the listing of a source-like tree this
# script creates (on tmpfs when there is one) of LINES lines (200,000 by default), about a
# quarter of it under folders and names beyond ASCII (accents, other scripts, emoji), and the
# paths under /usr of this machine. First it checks that the three print the same set of
# lines for a few ASCII queries on the tree, then it times each query, a typo among them,
# with hyperfine on all cores and pinned to one core (fzy -j 1), each with the input
# redirected from its file and sent through a pipe, prints the medians and our ratio to fzy,
# and last whether every ratio is at most 0.8. "All cores" are those this script may run on:
# run it under taskset (taskset -c 0-3 bench/filter_compare.sh) to leave the others to other
# work; the one core is the last of them unless CORE names another. fzy and fzf are installed when
# missing; they serve this comparison only. Run scripts/test once first: it builds vesk_filter.
# FILTER names another build's vesk_filter to time in its place (figures before a change).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/bench/compare_setup.sh"
filter="${FILTER:-$root/build/bench/vesk_filter}"
vesk_require_built "$filter"
vesk_install_missing fzy:fzy fzf:fzf

base=/tmp
[ -d /dev/shm ] && base=/dev/shm
work="$(mktemp -d "$base/vesk-filter-compare.XXXXXX")"
trap 'rm -rf "$work"' EXIT
lines="${LINES_WANTED:-200000}"
core="${CORE:-$(taskset -pc $$ | grep -o '[0-9]*$')}"  # the last processor this script may use

# The tree: nested project folders with source, build and document files. A fixed seed
# gives the same tree every time.
python3 - "$work/tree" "$lines" <<'PY'
import os, random, sys
top, count = sys.argv[1], int(sys.argv[2])
rng = random.Random(20261214)
folders = ["src", "include", "lib", "core", "search", "tests", "bench", "docs", "assets", "build",
           "scripts", "config", "platform", "widgets", "models", "views", "utils", "vendor", "third_party",
           "node_modules", "Documents", "Projects", "Downloads", "Pictures", "Library", "Desktop"]
stems = ["main", "fuzzy_matcher", "launcher_window", "README", "index", "settings", "ClipboardHistory",
         "snippet-store", "theme", "app_model", "HTTPClient", "unitConversion", "report2024", "notes",
         "invoice_0042", "Makefile", "CMakeLists", "package", "vsCodeSettings", "visual_search_cache",
         "driver", "handler", "parser", "renderer", "template", "keyboard_hook", "window_manager"]
extensions = [".cpp", ".hpp", ".h", ".c", ".py", ".json", ".md", ".txt", ".png", ".svg", ".pdf", ".sh", ""]
foreign = ["Café", "Résumé", "naïve", "Straße", "Ünïcödé", "日本語", "Привет", "façade", "Ångström",
           "smörgåsbord", "📁 Archiv", "Ελληνικά", "Zürich", "Ñandú", "e\u0301lan", "Crème brûlée"]
made, serial = 0, 0
while made < count:
    depth = rng.randint(1, 4)
    beyond = rng.random() < 0.25
    parts = [rng.choice(foreign) if beyond and d % 2 == 1 else rng.choice(folders) for d in range(depth)]
    folder = os.path.join(top, *parts, f"p{serial}")
    serial += 1
    os.makedirs(folder, exist_ok=True)
    made += 1  # the folder is a line of the listing too
    for _ in range(min(rng.randint(5, 40), count - made)):
        stem = rng.choice(stems)
        if beyond and rng.random() < 0.5:
            stem = rng.choice(foreign) + " " + stem
        name = f"{stem}{rng.randint(0, 999)}{rng.choice(extensions)}"
        path = os.path.join(folder, name)
        if not os.path.exists(path):
            open(path, "w").close()
            made += 1
PY
(cd "$work" && find tree -mindepth 1) > "$work/listing"
head -n "$lines" "$work/listing" > "$work/input"
echo "tree: $(wc -l < "$work/input") lines, $(grep -c -P '[^\x00-\x7F]' "$work/input") of them beyond ASCII"
find /usr -mindepth 1 2> /dev/null > "$work/usr" || true
echo "/usr: $(wc -l < "$work/usr") lines"

# Same set of lines. These queries use no letter that an accented one folds to (fzy does not
# fold accents, fzf and we do), so the three must agree line for line.
for query in bld tmpl drvh mkf pkgjs; do
  "$filter" "$query" < "$work/input" > "$work/ours-in-order"
  cat "$work/input" | "$filter" "$query" | cmp -s - "$work/ours-in-order" ||
    { echo "'$query': vesk_filter prints other lines through a pipe than from the file"; exit 1; }
  sort "$work/ours-in-order" > "$work/ours"
  fzy -e "$query" < "$work/input" | sort > "$work/fzy"
  fzf --filter "$query" < "$work/input" | sort > "$work/fzf"
  if ! cmp -s "$work/ours" "$work/fzy" || ! cmp -s "$work/ours" "$work/fzf"; then
    echo "'$query': the matching lines differ (ours $(wc -l < "$work/ours"), fzy $(wc -l < "$work/fzy"), fzf $(wc -l < "$work/fzf"))"
    exit 1
  fi
  echo "'$query': all three print the same $(wc -l < "$work/ours") lines"
done

report() {  # JSON file, label; prints the line and adds our ratio to fzy to $work/ratios
  python3 - "$1" "$2" "$work/ratios" <<'PY'
import json, sys
results = {r["command"]: r["median"] * 1000 for r in json.load(open(sys.argv[1]))["results"]}
ours, fzy, fzf = results["vesk_filter"], results["fzy"], results["fzf"]
print(f"{sys.argv[2]}: vesk_filter {ours:.1f} ms, fzy {fzy:.1f} ms, fzf {fzf:.1f} ms; ratio to fzy {ours / fzy:.2f}")
with open(sys.argv[3], "a") as ratios:
    ratios.write(f"{ours / fzy:.4f}\n")
PY
}

# Each program run as `feed` gives it the input: "<" redirects the file to it (which it may
# map), "|" sends the file through a pipe from cat (how a filter is used: find . | filter).
timed() {  # feed, input file, its name, query, cores ("all" or "one")
  local feed="$1" input="$2" name="$3" query="$4" cores="$5" pin="" threads=""
  if [ "$cores" = one ]; then
    pin="taskset -c $core "
    threads="-j 1 "
  fi
  local from="< '$input'" into=""
  if [ "$feed" = "|" ]; then
    from=""
    into="cat '$input' | "
  fi
  hyperfine --style none --warmup 2 --runs "${RUNS:-15}" --export-json "$work/times.json" \
    -n vesk_filter "$into$pin'$filter' '$query' $from > /dev/null" \
    -n fzy "$into${pin}fzy $threads-e '$query' $from > /dev/null" \
    -n fzf "$into${pin}fzf --filter '$query' $from > /dev/null" > /dev/null
  local way="from the file"
  [ "$feed" = "|" ] && way="through a pipe"
  report "$work/times.json" "$name $way, '$query', $cores core$([ "$cores" = all ] && echo s)"
}

compare() {  # input file, its name, query
  local feed cores
  for feed in "<" "|"; do
    for cores in all one; do timed "$feed" "$@" "$cores"; done
  done
}

# 'pyhton' is a typo of python: a scattered subsequence in many paths.
for query in vsc main config pyhton; do compare "$work/input" tree "$query"; done
for query in gz pyhton config; do compare "$work/usr" /usr "$query"; done

python3 - "$work/ratios" <<'PY'
import sys
ratios = [float(line) for line in open(sys.argv[1])]
worst = max(ratios)
print(f"highest ratio to fzy of {len(ratios)}: {worst:.2f} (target at most 0.80): {'met' if worst <= 0.8 else 'NOT met'}")
PY
