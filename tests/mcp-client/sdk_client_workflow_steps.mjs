// An agent's whole round through vesk-mcp: a workflow with a script filter and a snippet with
// placeholders, created, tried, listed, changed and deleted, with the files checked after each.
export async function run({ check, tool, dataFile, assert }) {
  const spec = {
    name: "Cat Finder",
    summary: "Finds cats",
    nodes: [
      {
        id: "filter",
        type: "scriptFilter",
        keyword: "cats",
        title: "Find cats",
        language: "bash",
        argument: "optional",
        script: 'printf \'{"items":[{"title":"Result for %s","arg":"%s"}]}\' "$1" "$1"',
      },
      { id: "copy", type: "copyToClipboard", text: "{query}" },
    ],
    connections: [{ from: "filter", to: "copy" }],
  };
  let workflowID;

  await check("create_workflow installs it disabled and awaiting review", async () => {
    const { text, isError } = await tool("create_workflow", { workflow: spec });
    assert.equal(isError, false, text);
    const match = text.match(/^Installed workflow "Cat Finder" with id ([0-9A-F-]{36})\.\n/);
    assert.ok(match, text);
    workflowID = match[1];
    const stored = dataFile("workflows.json").find((w) => w.id === workflowID);
    assert.equal(stored.name, "Cat Finder");
    assert.equal(stored.isEnabled, false);
    assert.equal(stored.pendingReview, true);
    assert.equal(stored.createdByAgent, true);
  });

  await check("test_workflow runs the script filter and shows its items", async () => {
    const { text, isError } = await tool("test_workflow", { id: workflowID, query: "tabby" });
    assert.equal(isError, false, text);
    assert.match(text, /Result for tabby/);
  });

  await check("list_workflows shows it disabled and pending review", async () => {
    const { text } = await tool("list_workflows");
    const entry = JSON.parse(text).workflows.find((w) => w.id === workflowID);
    assert.deepEqual(entry, {
      id: workflowID, name: "Cat Finder", summary: "Finds cats", keywords: ["cats"],
      enabled: false, pendingReview: true, createdByAgent: true,
    });
  });

  await check("update_workflow replaces it in place", async () => {
    const { text, isError } = await tool("update_workflow", { id: workflowID, workflow: { ...spec, name: "Cat Finder 2" } });
    assert.equal(isError, false, text);
    assert.match(text, /^Updated workflow "Cat Finder 2"\./);
    const stored = dataFile("workflows.json").filter((w) => w.id === workflowID);
    assert.equal(stored.length, 1);
    assert.equal(stored[0].name, "Cat Finder 2");
    assert.equal(stored[0].isEnabled, false);
  });

  await check("the user's workflows cannot be changed", async () => {
    const userMade = dataFile("workflows.json").find((w) => !w.createdByAgent);
    const { text, isError } = await tool("delete_workflow", { id: userMade.id });
    assert.equal(isError, true);
    assert.equal(text, `"${userMade.name}" was made by the user; agents can only delete workflows they created.`);
  });

  await check("delete_workflow removes it from the file", async () => {
    const { text } = await tool("delete_workflow", { id: workflowID });
    assert.equal(text, 'Deleted workflow "Cat Finder 2".');
    assert.equal(dataFile("workflows.json").some((w) => w.id === workflowID), false);
  });

  let snippetID;
  await check("create_snippet adds it to the agents' collection", async () => {
    const { text, isError } = await tool("create_snippet", {
      name: "Greeting", keyword: ";hi", content: "Hello {fill:Name}, {clipboard}{cursor}!",
    });
    assert.equal(isError, false, text);
    const match = text.match(/^Added snippet "Greeting" \(id ([0-9A-F-]{36})\); type ;hi to expand it once approved\.\n/);
    assert.ok(match, text);
    snippetID = match[1];
    const agents = dataFile("snippets.json").find((c) => c.id === "agent-snippets");
    assert.equal(agents.name, "From AI Agents");
    assert.deepEqual(agents.snippets.map((s) => [s.id, s.keyword, s.isEnabled, s.pendingReview]), [[snippetID, "hi", false, true]]);
  });

  await check("preview_snippet renders its placeholders", async () => {
    const { text, isError } = await tool("preview_snippet", {
      content: "Hello {fill:Name}, {clipboard}{cursor}!", fills: { Name: "Ann" },
    });
    assert.equal(isError, false);
    assert.equal(text, "Hello Ann, \u2039clipboard\u203a!\n\n(cursor ends 1 character before the end)\n(asks the user for: Name)");
  });

  await check("list_snippets shows it awaiting review", async () => {
    const { text } = await tool("list_snippets");
    const agents = JSON.parse(text).collections.find((c) => c.id === "agent-snippets");
    assert.equal(agents.snippets[0].type, ";hi");
    assert.equal(agents.snippets[0].enabled, false);
    assert.equal(agents.snippets[0].pendingReview, true);
  });

  await check("update_snippet and delete_snippet change only what agents made", async () => {
    const updated = await tool("update_snippet", { id: snippetID, content: "Hi there" });
    assert.equal(updated.text, 'Updated snippet "Greeting". It is disabled until the user approves the change.');
    const stored = dataFile("snippets.json").find((c) => c.id === "agent-snippets").snippets[0];
    assert.equal(stored.content, "Hi there");
    const starter = dataFile("snippets.json")[0].snippets[0];
    const refused = await tool("update_snippet", { id: starter.id, content: "x" });
    assert.equal(refused.isError, true);
    assert.equal(refused.text, `"${starter.name}" was made by the user; agents can only change snippets they created.`);
    const deleted = await tool("delete_snippet", { id: snippetID });
    assert.equal(deleted.text, 'Deleted snippet "Greeting".');
    assert.deepEqual(dataFile("snippets.json").find((c) => c.id === "agent-snippets").snippets, []);
  });
}
