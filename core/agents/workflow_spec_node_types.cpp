/*
 * Holds the constant table that describes the node types to agents in words. The spec reader takes
 * the type names from it, in table order, for the "Types: ..." part of its error messages. The
 * field texts are prose that the reader doesn't consult: it has its own field names and defaults,
 * so a change to either has to be made in both places.
 */
#include "agents/workflow_spec.hpp"

namespace vesk::WorkflowSpec {

using Category = NodeKind::Category;

// The type texts must match the names NodeReader::read compares with, letter for letter. An entry
// too many won't compile, but one too few will, leaving a last entry with empty texts. Literals
// split over two lines are joined as they stand, so the first part needs its trailing space.
const std::array<NodeType, NodeKind::kCaseCount> nodeTypes{{
    {"keyword", Category::input, "keyword, title, subtitle, argument (required|optional|none)",
     "Starts the workflow when you type the keyword in the launcher. Text typed after the keyword becomes {query}."},
    {"hotkey", Category::input, "shortcut (e.g. \"cmd+shift+k\"), input (none|selectedText|clipboard)",
     "Starts the workflow from a global shortcut. The selected text or clipboard can become {query}."},
    {"scriptFilter", Category::input, "keyword, title, language, script, argument",
     "Runs a script as you type, with the query as $1, and shows the items it prints in Alfred's script-filter "
     "JSON format. The chosen item's arg becomes {query}."},
    {"listFilter", Category::input, "keyword, title, items: [{title, subtitle, argument}]",
     "Shows a fixed list to pick from; the chosen item's argument becomes {query}."},
    {"openURL", Category::action, "url", "Opens a URL; {query} is URL-encoded."},
    {"openFile", Category::action, "path, app (desktop-file id such as \"code.desktop\", optional)",
     "Opens a file or folder, optionally with a specific application."},
    {"revealInFinder", Category::action, "path", "Shows a file in its folder."},
    {"runScript", Category::action, "language, script",
     "Runs a script with {query} as $1 and workflow variables as environment variables. Its output becomes the next "
     "{query}."},
    {"copyToClipboard", Category::action, "text, paste (bool)",
     "Copies text, and optionally pastes it into the active window."},
    {"notification", Category::action, "title, body", "Shows a desktop notification."},
    {"largeType", Category::action, "text", "Shows text in huge type across the screen."},
    {"setVariable", Category::utility, "name, value", "Sets a variable later nodes can use as {var:name}."},
    {"replaceQuery", Category::utility, "value", "Replaces {query} for the nodes after it."},
    {"condition", Category::utility,
     "value, operator (equals|notEquals|contains|startsWith|endsWith|matchesRegex|isEmpty|isNotEmpty), compareTo",
     "Branches: connect from port \"true\" or \"false\"."},
}};

}  // namespace vesk::WorkflowSpec
