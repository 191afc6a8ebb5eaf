/*
 * Checks the guide text given to AI agents, once as a whole and once for the single line that
 * depends on the data folder. The expected line also depends on HOME, because a folder inside the
 * home folder is shown with a tilde. Each test therefore creates a HomeFolder before it asks for
 * the text, and the object puts the old value back when the test ends. scriptsLine cuts the one
 * line out, so the folder cases need not repeat the whole guide.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "agents/agent_guide.hpp"

using namespace vesk;

namespace {

// The whole guide for a data folder outside the home folder.
const std::string kGuide = R"guide(
# Vesk Launcher for AI agents

Vesk Launcher is a keyboard launcher for the Linux desktop: a shortcut opens a search field that finds apps, files, commands and more as the user types. You can create workflows (small automations
started from a launcher keyword or a global hotkey) and text snippets for the user.

## Review rules
- Everything you create or change is installed DISABLED and marked for review. The user
  approves it in Vesk Launcher → Settings → Workflows / Snippets. Tell the user to do so.
- You can read all workflows and snippets, but only update or delete ones you created.

## Workflow spec (create_workflow / update_workflow / validate_workflow / test_workflow)
{
  "name": "Time Zones",
  "summary": "Current time in a city",
  "variables": {"format": "HH:mm"},
  "nodes": [
    {"id": "input", "type": "scriptFilter", "keyword": "tz", "title": "Time in…", "language": "bash",
     "script": "…prints Alfred JSON…"},
    {"id": "copy", "type": "copyToClipboard", "text": "{query}"}
  ],
  "connections": [{"from": "input", "to": "copy"}]
}
- Node "id"s are your own labels (letters, digits, - and _) used by "connections".
- A connection may have "port" ("true"/"false", only from condition nodes) and "modifier"
  (none, command, option, control, shift): that branch runs only when the user holds the key
  while choosing the result; connections without a modifier run otherwise.
- Inputs start a run; nothing connects INTO an input. Loops are not allowed.
- Keywords must be single words and should not clash with other workflows (see list_workflows).
- Positions on the editor canvas are laid out automatically.

## How data flows
- {query} is the current text: what was typed after the keyword, the chosen filter item's arg,
  the hotkey's selected text/clipboard, or the output of the last Run Script node.
- {var:name} reads a workflow variable (from "variables" or a Set Variable node).
- Fields are templates: {query} and {var:name} are replaced before the node runs.
  In openURL, {query} is URL-encoded (slashes kept).
- Shortcuts and modifiers use the stored key names; the user's keyboard reads cmd as Ctrl, opt as Alt, ctrl as Super and shift as Shift: "cmd+shift+k" is Ctrl+Shift+K. Name keys to the user the way they read them.

Input nodes:
- keyword — fields: keyword, title, subtitle, argument (required|optional|none)
  Starts the workflow when you type the keyword in the launcher. Text typed after the keyword becomes {query}.
- hotkey — fields: shortcut (e.g. "cmd+shift+k"), input (none|selectedText|clipboard)
  Starts the workflow from a global shortcut. The selected text or clipboard can become {query}.
- scriptFilter — fields: keyword, title, language, script, argument
  Runs a script as you type, with the query as $1, and shows the items it prints in Alfred's script-filter JSON format. The chosen item's arg becomes {query}.
- listFilter — fields: keyword, title, items: [{title, subtitle, argument}]
  Shows a fixed list to pick from; the chosen item's argument becomes {query}.

Action nodes:
- openURL — fields: url
  Opens a URL; {query} is URL-encoded.
- openFile — fields: path, app (desktop-file id such as "code.desktop", optional)
  Opens a file or folder, optionally with a specific application.
- revealInFinder — fields: path
  Shows a file in its folder.
- runScript — fields: language, script
  Runs a script with {query} as $1 and workflow variables as environment variables. Its output becomes the next {query}.
- copyToClipboard — fields: text, paste (bool)
  Copies text, and optionally pastes it into the active window.
- notification — fields: title, body
  Shows a desktop notification.
- largeType — fields: text
  Shows text in huge type across the screen.

Utility nodes:
- setVariable — fields: name, value
  Sets a variable later nodes can use as {var:name}.
- replaceQuery — fields: value
  Replaces {query} for the nodes after it.
- condition — fields: value, operator (equals|notEquals|contains|startsWith|endsWith|matchesRegex|isEmpty|isNotEmpty), compareTo
  Branches: connect from port "true" or "false".

## Scripts
- Languages: bash (default), zsh, python3, ruby, perl. appleScript and javaScript (JXA) cannot run
  here.
- The query is the first argument ($1 in shell, sys.argv[1] in Python, ARGV[0] in Ruby, $ARGV[0] in
  Perl), also in env var $vesk_query.
  Workflow variables are environment variables. PATH is fixed to /usr/local/bin, /usr/bin, /bin,
  /usr/sbin and /sbin, not the user's own (a workflow variable named PATH replaces it): name programs
  elsewhere, such as in ~/.local/bin, by their full path.
- Scripts run in the workflow's own folder: /srv/vesk data/Workflows/<id>/.
- A Run Script node's stdout (trailing newlines trimmed) becomes the next {query}.
- Script filters print Alfred's JSON format to stdout:
  {"items": [{"uid": "1", "title": "Title", "subtitle": "Sub", "arg": "value",
              "valid": true, "autocomplete": "text", "icon": {"path": "/path/to/icon.png"},
              "variables": {"k": "v"}, "mods": {"cmd": {"arg": "other", "subtitle": "…"}}}],
   "variables": {"k": "v"}, "rerun": 1.0}
  Script filters already written for Alfred that print this format usually work unchanged.
- Prefer bash with standard tools (curl, date, sed), or python3 for JSON. Escape JSON output properly
  (python3's json.dumps is easiest).

## Testing
test_workflow runs scripts for real and reports what actions WOULD run (nothing is opened, copied
or pasted). Test with realistic queries and fix problems before telling the user it is ready.

## Snippets (create_snippet / update_snippet / delete_snippet / preview_snippet)
- New snippets go into the "From AI Agents" collection, whose prefix is ";": keyword "addr" is
  typed as ";addr" anywhere on this computer and replaced with the content.
- Placeholders: {date} {time} {datetime} (styles: short, medium, long, full, or a format like
  {date:yyyy-MM-dd}), {isodate}, {weekday}, {month}, {year}, {clipboard}, {cursor} (where the caret
  ends up), {fill:Name} or {fill:Name=default} (asks the user before inserting), {uuid}.
  {{ and }} insert literal braces.)guide";

// Sets HOME for the life of the object.
class HomeFolder {
 public:
  // The environment belongs to the whole process, so objects of this class must end in the reverse
  // order of their creation, and no other thread should read or change the environment meanwhile.
  // As a local variable in a test it restores HOME even when an assertion leaves the test early.
  explicit HomeFolder(const char* home) {
    // The value is copied into a string before setenv runs, because the pointer getenv returns may
    // no longer be valid once the variable changes.
    if (const char* old = std::getenv("HOME")) old_ = old;
    // The last argument makes setenv replace a value that is already there; with 0 the real home
    // folder would stay in force.
    setenv("HOME", home, 1);
  }
  ~HomeFolder() {
    // A HOME that was not set at the start is removed again and not left as an empty string, which
    // other code could tell apart from a missing one.
    if (old_) setenv("HOME", old_->c_str(), 1);
    else unsetenv("HOME");
  }

 private:
  // Empty when HOME was not set; a HOME set to an empty string is still held as a value.
  std::optional<std::string> old_;
};

// Gives the line of the guide that names the scripts folder, from its fixed opening words up to
// but not including the line feed. The opening words must match the guide exactly.
std::string scriptsLine(const std::string& guide) {
  const std::string start = "- Scripts run in the workflow's own folder: ";
  auto at = guide.find(start);
  // Without this check substr would throw for a position past the end. The empty result makes the
  // comparison in the test fail with a readable difference.
  if (at == std::string::npos) return "";
  // The second argument is a length, hence the subtraction: a line starting at 100 with its line
  // feed at 180 gives 80 characters. If no line feed follows, the length is larger than what is
  // left and substr stops at the end of the text.
  return guide.substr(at, guide.find('\n', at) - at);
}

// Compares character by character, so a change to the wording, spacing or line breaks of the guide
// has to be made in kGuide as well. The data folder holds a space and lies outside the HOME set
// here, so the guide must show it as it is, without a tilde.
TEST(AgentGuide, WholeText) {
  HomeFolder home("/home/tester");
  // The raw literal above starts with a line feed of its own.
  EXPECT_EQ(AgentGuide::text("/srv/vesk data"), kGuide.substr(1));
  // Two further calls must agree with each other, which catches text that varies from call to
  // call.
  EXPECT_EQ(AgentGuide::text("/srv/vesk data"), AgentGuide::text("/srv/vesk data"));
}

// Covers how the data folder is written: a folder below home gets a tilde, one trailing slash does
// not lead to two, home itself becomes the tilde alone, and a folder elsewhere stays absolute.
TEST(AgentGuide, NamesTheScriptsFolderOfTheDataFolderInUse) {
  HomeFolder home("/home/tester");
  struct Case {
    std::string dataFolder;
    std::string line;
  };
  // "/home/testers/data" begins with the same characters as "/home/tester" but is not inside it.
  // Replacing the bare prefix would give "~s/data", so the match has to end at a slash or at the
  // end of the path. The folder is streamed into the assertion so that a failure names its case.
  for (const auto& c : std::vector<Case>{
           {"/home/tester/.local/share/Vesk Launcher",
            "- Scripts run in the workflow's own folder: ~/.local/share/Vesk Launcher/Workflows/<id>/."},
           {"/home/tester/.local/share/Vesk Launcher/",
            "- Scripts run in the workflow's own folder: ~/.local/share/Vesk Launcher/Workflows/<id>/."},
           {"/home/tester", "- Scripts run in the workflow's own folder: ~/Workflows/<id>/."},
           {"/home/testers/data", "- Scripts run in the workflow's own folder: /home/testers/data/Workflows/<id>/."},
           {"/tmp/vesk", "- Scripts run in the workflow's own folder: /tmp/vesk/Workflows/<id>/."},
       })
    EXPECT_EQ(scriptsLine(AgentGuide::text(c.dataFolder)), c.line) << c.dataFolder;
}

}  // namespace
