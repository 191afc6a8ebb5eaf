#!/usr/bin/env bash
# The command-line filter prints the same bytes whatever way its input comes: redirected from
# a file (which it maps), through a pipe (which it reads in blocks and matches as lines come
# in), on one processor or on several. Inputs: empty, a last line without its end, CR LF, NUL
# bytes, a line longer than a read block, and many lines over several blocks, among them
# lines that tie, which must come out in input order. Usage: filter_input_e2e.sh <vesk_filter>
set -euo pipefail

filter="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

python3 - "$work" <<'PY'
import os, sys
work = sys.argv[1]
def write(name, data):
    with open(os.path.join(work, name), "wb") as f:
        f.write(data)
write("empty", b"")
write("unended", b"src/config.cpp\ndocs/configure.md\nconfig")
write("crlf", b"src/config.cpp\r\nconfig\r\nother\r\n")
write("nul", b"con\0fig\nconfig\0\n\0\nconfig")
# Longer than the 8 MiB blocks a pipe is read into: carried whole into a block of its own.
write("long", b"before config\n" + b"c" + b"x" * (9 << 20) + b"onfig\nafter config\n")
# About 30 MB over several blocks and stretches; the lines with "tie" have one shape, so
# they score alike and must keep their order, every third line does not match.
lines = []
for i in range(600_000):
    if i % 3 == 0:
        lines.append(b"plain/%07d" % i)
    elif i % 3 == 1:
        lines.append(b"tie/item%07d.txt" % i)
    else:
        lines.append(b"src/%s/config_%d.cpp" % (b"deep/" * (i % 7), i % 1013))
write("many", b"\n".join(lines) + b"\n")
PY

fail() { echo "FAIL: $*"; exit 1; }
checked=0
for input in empty unended crlf nul long many; do
  for query in config cfg tie x; do
    "$filter" "$query" < "$work/$input" > "$work/from-file"
    cat "$work/$input" | "$filter" "$query" > "$work/through-pipe"
    cat "$work/$input" | taskset -c 0 "$filter" "$query" > "$work/pipe-one-processor"
    taskset -c 0 "$filter" "$query" < "$work/$input" > "$work/file-one-processor"
    for other in through-pipe pipe-one-processor file-one-processor; do
      cmp -s "$work/from-file" "$work/$other" ||
        fail "'$query' on '$input': $other gives other output than from the file ($(wc -c < "$work/$other") bytes, not $(wc -c < "$work/from-file"))"
    done
    checked=$((checked + 1))
  done
done

# What the pipe gives is also right, not only alike: every "tie" line, in input order; the
# long line whole.
cat "$work/many" | "$filter" tie > "$work/ties"
grep -a '^tie/' "$work/many" | cmp -s - "$work/ties" || fail "the tying lines did not come out whole and in input order"
[ "$(wc -l < "$work/ties")" -eq 200000 ] || fail "expected 200000 tying lines, got $(wc -l < "$work/ties")"
cat "$work/long" | "$filter" config | grep -ac '^cx*onfig$' | grep -qx 1 || fail "the long line did not come out whole"
[ ! -s "$work/empty" ] && [ -z "$(cat "$work/empty" | "$filter" config)" ] || fail "an empty input gave output"

echo "the filter printed the same through a pipe as from a file for $checked inputs and queries"
