// vesk-mcp driven by the official MCP TypeScript SDK client, as an AI client would.
// Usage: node sdk_client_test.mjs /path/to/vesk-mcp   (NODE_PATH points at the SDK's node_modules)
import assert from "node:assert/strict";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join } from "node:path";

const require = createRequire(join(process.env.NODE_PATH || ".", "noop.js"));
let Client, StdioClientTransport, LATEST_PROTOCOL_VERSION, SUPPORTED_PROTOCOL_VERSIONS;
try {
  ({ Client } = require("@modelcontextprotocol/sdk/client/index.js"));
  ({ StdioClientTransport } = require("@modelcontextprotocol/sdk/client/stdio.js"));
  ({ LATEST_PROTOCOL_VERSION, SUPPORTED_PROTOCOL_VERSIONS } = require("@modelcontextprotocol/sdk/types.js"));
} catch (error) {
  console.log("not ok - the MCP SDK client is not installed (scripts/test installs it into .deps/mcp-client)");
  process.exit(1);
}

const server = process.argv[2];
const dataFolder = mkdtempSync(join(tmpdir(), "vesk-mcp-client-"));
let passed = 0;
let failed = 0;

async function check(name, body) {
  try {
    await body();
    passed += 1;
    console.log(`ok - ${name}`);
  } catch (error) {
    failed += 1;
    console.log(`not ok - ${name}\n${error.stack}`);
  }
}

const transport = new StdioClientTransport({
  command: server,
  args: [],
  env: { ...process.env, VESK_DATA_DIR: dataFolder },
  stderr: "pipe",
});
const client = new Client({ name: "vesk-tests", version: "1.0.0" });

function textOf(result) {
  assert.equal(result.content.length, 1);
  assert.equal(result.content[0].type, "text");
  return result.content[0].text;
}

async function tool(name, args = {}) {
  const result = await client.callTool({ name, arguments: args });
  return { text: textOf(result), isError: result.isError };
}

function dataFile(name) {
  return JSON.parse(readFileSync(join(dataFolder, name), "utf8"));
}

try {
  await check("connects with a protocol version the client accepts", async () => {
    await client.connect(transport);
    const info = client.getServerVersion();
    assert.equal(info.name, "vesk-launcher");
    assert.equal(info.title, "Vesk Launcher");
    assert.ok(client.getServerCapabilities().tools);
    assert.match(client.getInstructions(), /Call describe_vesk first/);
    assert.ok(SUPPORTED_PROTOCOL_VERSIONS.includes(LATEST_PROTOCOL_VERSION));
  });

  await check("lists the thirteen tools in catalogue order", async () => {
    const { tools } = await client.listTools();
    assert.equal(tools.length, 13);
    assert.equal(tools[0].name, "describe_vesk");
    assert.equal(tools[12].name, "preview_snippet");
    assert.deepEqual(tools[1].inputSchema, { type: "object", properties: {}, required: [] });
  });

  await check("describe_vesk returns the guide", async () => {
    const { text, isError } = await tool("describe_vesk");
    assert.equal(isError, false);
    assert.match(text, /Workflows\//);
  });

  await check("an unknown tool is a protocol error", async () => {
    await assert.rejects(client.callTool({ name: "nope", arguments: {} }), /Unknown tool: nope/);
  });

  if (process.env.VESK_CLIENT_FULL !== "0") {
    await import("./sdk_client_workflow_steps.mjs").then((steps) => steps.run({ check, tool, dataFile, assert }));
  }
} finally {
  await client.close().catch(() => {});
  rmSync(dataFolder, { recursive: true, force: true });
}

console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
