#!/usr/bin/env bash
# Times one short MCP session over a pipe (start-up, initialize, tools/list, one tools/call,
# end of input) for vesk-mcp and, side by side in the same hyperfine run, for the reference
# server of the MCP SDK family (@modelcontextprotocol/server-everything on stdio). The call is
# of the same kind on both: a tool that takes a short text and answers with it, touching no
# stored data (vesk-mcp's preview_snippet of plain text, the reference server's echo). The same
# run times vesk-mcp with empty input and /bin/true, an empty program, to show what start-up
# costs beyond starting any process at all.
# Run scripts/test once first: it builds vesk-mcp and installs the reference server.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
vesk="$root/build/bin/vesk-mcp"
reference="$root/.deps/mcp-client/node_modules/@modelcontextprotocol/server-everything/dist/index.js"
[ -x "$vesk" ] || { echo "missing $vesk: run scripts/test first"; exit 1; }
[ -f "$reference" ] || { echo "missing the reference server: run scripts/test first"; exit 1; }
command -v hyperfine >/dev/null || { echo "hyperfine is missing: run scripts/bootstrap"; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
session() {
  printf '%s\n' \
    '{"jsonrpc":"2.0","id":1,"method":"initialize","params":{"protocolVersion":"2025-06-18","capabilities":{},"clientInfo":{"name":"bench","version":"1"}}}' \
    '{"jsonrpc":"2.0","method":"notifications/initialized"}' \
    '{"jsonrpc":"2.0","id":2,"method":"tools/list"}' \
    "{\"jsonrpc\":\"2.0\",\"id\":3,\"method\":\"tools/call\",\"params\":$1}"
}
session '{"name":"preview_snippet","arguments":{"content":"hi"}}' > "$work/vesk.jsonl"
session '{"name":"echo","arguments":{"message":"hi"}}' > "$work/reference.jsonl"
mkdir -p "$work/data"

hyperfine --warmup 3 --runs "${RUNS:-30}" --export-json "$work/times.json" \
  -n /bin/true "/bin/true < /dev/null > /dev/null 2>&1" \
  -n vesk-mcp-start "VESK_DATA_DIR='$work/data' '$vesk' < /dev/null > /dev/null 2>&1" \
  -n vesk-mcp "VESK_DATA_DIR='$work/data' '$vesk' < '$work/vesk.jsonl' > /dev/null 2>&1" \
  -n server-everything "node '$reference' stdio < '$work/reference.jsonl' > /dev/null 2>&1"

python3 - "$work/times.json" <<'PY'
import json, sys
ms = {r["command"]: r["mean"] * 1000 for r in json.load(open(sys.argv[1]))["results"]}
print(f"start-up: vesk-mcp with empty input {ms['vesk-mcp-start']:.2f} ms, /bin/true {ms['/bin/true']:.2f} ms: "
      f"{ms['vesk-mcp-start'] - ms['/bin/true']:.2f} ms more")
ratio = ms["server-everything"] / ms["vesk-mcp"]
print(f"session: vesk-mcp {ms['vesk-mcp']:.1f} ms, server-everything {ms['server-everything']:.1f} ms: "
      f"vesk-mcp takes 1/{ratio:.1f} of the reference server's time")
PY
