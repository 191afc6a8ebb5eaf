/*
 * Assembles the agents' Markdown guide by joining fixed literals with parts worked out on each
 * call. The shortcut line takes its wording from the key display functions, the node lists come
 * from the WorkflowSpec::nodeTypes table, and the scripts' folder comes from the data folder
 * passed in. text() is the entry point and joins the pieces in reading order. No piece adds a
 * separator for another, so each one relies on the line breaks at the end of the piece before it
 * and at the start of the piece after it.
 */
#include "agents/agent_guide.hpp"

#include "agents/workflow_spec.hpp"
#include "foundation/key_combo.hpp"
#include "foundation/path_text.hpp"

namespace vesk::AgentGuide {
namespace {

// This is plain text and not a format string, so {query} and {var:name} reach the reader as
// written. It ends with one line break inside the "How data flows" list, which lets the bullet
// from keysLine() continue that list.
constexpr const char* kOpening =
    "# Vesk Launcher for AI agents\n"
    "\n"
    "Vesk Launcher is a keyboard launcher for the Linux desktop: a shortcut opens a search field that finds apps, "
    "files, commands and more as the user types. You can create workflows (small automations\n"
    "started from a launcher keyword or a global hotkey) and text snippets for the user.\n"
    "\n"
    "## Review rules\n"
    "- Everything you create or change is installed DISABLED and marked for review. The user\n"
    "  approves it in Vesk Launcher \u2192 Settings \u2192 Workflows / Snippets. Tell the user to do so.\n"
    "- You can read all workflows and snippets, but only update or delete ones you created.\n"
    "\n"
    "## Workflow spec (create_workflow / update_workflow / validate_workflow / test_workflow)\n"
    "{\n"
    "  \"name\": \"Time Zones\",\n"
    "  \"summary\": \"Current time in a city\",\n"
    "  \"variables\": {\"format\": \"HH:mm\"},\n"
    "  \"nodes\": [\n"
    "    {\"id\": \"input\", \"type\": \"scriptFilter\", \"keyword\": \"tz\", \"title\": \"Time in\u2026\", "
    "\"language\": \"bash\",\n"
    "     \"script\": \"\u2026prints Alfred JSON\u2026\"},\n"
    "    {\"id\": \"copy\", \"type\": \"copyToClipboard\", \"text\": \"{query}\"}\n"
    "  ],\n"
    "  \"connections\": [{\"from\": \"input\", \"to\": \"copy\"}]\n"
    "}\n"
    "- Node \"id\"s are your own labels (letters, digits, - and _) used by \"connections\".\n"
    "- A connection may have \"port\" (\"true\"/\"false\", only from condition nodes) and \"modifier\"\n"
    "  (none, command, option, control, shift): that branch runs only when the user holds the key\n"
    "  while choosing the result; connections without a modifier run otherwise.\n"
    "- Inputs start a run; nothing connects INTO an input. Loops are not allowed.\n"
    "- Keywords must be single words and should not clash with other workflows (see list_workflows).\n"
    "- Positions on the editor canvas are laid out automatically.\n"
    "\n"
    "## How data flows\n"
    "- {query} is the current text: what was typed after the keyword, the chosen filter item's arg,\n"
    "  the hotkey's selected text/clipboard, or the output of the last Run Script node.\n"
    "- {var:name} reads a workflow variable (from \"variables\" or a Set Variable node).\n"
    "- Fields are templates: {query} and {var:name} are replaced before the node runs.\n"
    "  In openURL, {query} is URL-encoded (slashes kept).\n";

// The closing text up to the line that names the scripts' folder, and from the line after it.
constexpr const char* kScriptsHead =
    "\n\n"
    "## Scripts\n"
    "- Languages: bash (default), zsh, python3, ruby, perl. appleScript and javaScript (JXA) cannot run\n"
    "  here.\n"
    "- The query is the first argument ($1 in shell, sys.argv[1] in Python, ARGV[0] in Ruby, $ARGV[0] in\n"
    "  Perl), also in env var $vesk_query.\n"
    "  Workflow variables are environment variables. PATH is fixed to /usr/local/bin, /usr/bin, /bin,\n"
    "  /usr/sbin and /sbin, not the user's own (a workflow variable named PATH replaces it): name programs\n"
    "  elsewhere, such as in ~/.local/bin, by their full path.\n";

// Opens with a bullet because it carries on the "Scripts" list after the folder line that text()
// inserts. The collection name "From AI Agents" and the prefix ";" repeat what agentCollection()
// sets in agent_snippet_tools.cpp, so a change there has to be made here as well.
constexpr const char* kClosingTail =
    "- A Run Script node's stdout (trailing newlines trimmed) becomes the next {query}.\n"
    "- Script filters print Alfred's JSON format to stdout:\n"
    "  {\"items\": [{\"uid\": \"1\", \"title\": \"Title\", \"subtitle\": \"Sub\", \"arg\": \"value\",\n"
    "              \"valid\": true, \"autocomplete\": \"text\", \"icon\": {\"path\": \"/path/to/icon.png\"},\n"
    "              \"variables\": {\"k\": \"v\"}, \"mods\": {\"cmd\": {\"arg\": \"other\", \"subtitle\": "
    "\"\u2026\"}}}],\n"
    "   \"variables\": {\"k\": \"v\"}, \"rerun\": 1.0}\n"
    "  Script filters already written for Alfred that print this format usually work unchanged.\n"
    "- Prefer bash with standard tools (curl, date, sed), or python3 for JSON. Escape JSON output properly\n"
    "  (python3's json.dumps is easiest).\n"
    "\n"
    "## Testing\n"
    "test_workflow runs scripts for real and reports what actions WOULD run (nothing is opened, copied\n"
    "or pasted). Test with realistic queries and fix problems before telling the user it is ready.\n"
    "\n"
    "## Snippets (create_snippet / update_snippet / delete_snippet / preview_snippet)\n"
    "- New snippets go into the \"From AI Agents\" collection, whose prefix is \";\": keyword \"addr\" is\n"
    "  typed as \";addr\" anywhere on this computer and replaced with the content.\n"
    "- Placeholders: {date} {time} {datetime} (styles: short, medium, long, full, or a format like\n"
    "  {date:yyyy-MM-dd}), {isodate}, {weekday}, {month}, {year}, {clipboard}, {cursor} (where the caret\n"
    "  ends up), {fill:Name} or {fill:Name=default} (asks the user before inserting), {uuid}.\n"
    "  {{ and }} insert literal braces.";

// The stored key names against the keys the user presses, in the words the launcher shows.
std::string keysLine() {
  using M = KeyCombo::Modifiers;
  // The stored names are literals while the display names are looked up, so the guide follows the
  // launcher's own wording. The example "cmd+shift+k" is typed by hand and has to match the key
  // and modifiers given to keyText().
  return "- Shortcuts and modifiers use the stored key names; the user's keyboard reads cmd as " +
         modifiersDisplayString(M::command) + ", opt as " + modifiersDisplayString(M::option) + ", ctrl as " +
         modifiersDisplayString(M::control) + " and shift as " + modifiersDisplayString(M::shift) +
         ": \"cmd+shift+k\" is " + keyText(KeyCode::k, M::command | M::shift) +
         ". Name keys to the user the way they read them.\n";
}

// "Input nodes:" and its entries, and so on for each category, a blank line before each header.
std::string nodeLines() {
  std::string out;
  for (auto category : {NodeKind::Category::input, NodeKind::Category::action, NodeKind::Category::utility}) {
    std::string name(rawValue(category));
    // Capitalizes by ASCII arithmetic, so the name must be non-empty and start with a lower-case
    // letter: 'i' is 105, and 105 - 97 + 65 = 73, which is 'I'.
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
    // The first header needs only the one line break below, since keysLine() has already ended its
    // line. Later headers follow an entry that has no line break at its end, so they need two to
    // leave a blank line.
    if (!out.empty()) out += '\n';
    out += "\n" + name + " nodes:";
    // The whole table is scanned once per category, so entries keep their table order within each
    // group. A category absent from the list above would leave its node types out of the guide.
    for (const auto& type : WorkflowSpec::nodeTypes) {
      if (type.category != category) continue;
      out += "\n- ";
      out += type.type;
      out += " \u2014 fields: ";
      out += type.fields;
      out += "\n  ";
      out += type.summary;
    }
  }
  return out;
}

}  // namespace

std::string text(const std::filesystem::path& dataFolder) {
  // Normalizing is purely textual, so the folder need not exist yet. With the home folder
  // /home/user and the data folder /home/user/x/../data, the guide names ~/data/Workflows.
  std::string scripts = path::abbreviatingWithTilde((dataFolder / "Workflows").lexically_normal().string());
  // The chain compiles because keysLine() returns a std::string: each + then has a string on one
  // side, whereas two neighbouring literals could not be added. "<id>" is printed literally, for
  // the agent to read as the workflow's id.
  return kOpening + keysLine() + nodeLines() + kScriptsHead + "- Scripts run in the workflow's own folder: " + scripts +
         "/<id>/.\n" + kClosingTail;
}

}  // namespace vesk::AgentGuide
