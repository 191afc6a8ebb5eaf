/*
 * Turns a node into the two strings its card shows. The title is the node's own note or its kind's
 * title, and the subtitle is chosen by visiting the kind's payload, with one lambda for each
 * payload type. Some empty fields get a placeholder such as "No keyword", while others, such as a
 * URL, are returned as they are and may be empty.
 */
#include "workflow_editor/canvas/node_text.hpp"

#include "foundation/overloaded.hpp"
#include "workflows/workflow.hpp"

namespace vesk {
namespace {

std::string orNoKeyword(const std::string& keyword) { return keyword.empty() ? "No keyword" : keyword; }

}  // namespace

std::string nodeTitle(const WorkflowNode& node) {
  return node.note.empty() ? std::string(node.kind.title()) : node.note;
}

std::string nodeSubtitle(const NodeKind& kind) {
  using std::string;
  // There is no catch-all lambda, so a payload type added to the variant fails to compile until it
  // gets a summary here.
  return std::visit(
      Overloaded{
          [](const NodeKind::Keyword& f) -> string {
            // An empty keyword is answered first, so "{query}" is not appended to the placeholder.
            // Keyword "tz" gives "tz {query}" when it takes an argument and "tz" when it takes
            // none.
            if (f.keyword.empty()) return "No keyword";
            return f.argument == ArgumentRequirement::none ? f.keyword : f.keyword + " {query}";
          },
          [](const NodeKind::Hotkey& f) -> string {
            string text = f.combo ? f.combo->displayString() : "No shortcut";
            // The input part is added even without a shortcut, as in "No shortcut · Clipboard
            // text".
            if (f.input != HotkeyInput::none) text += " · " + string(title(f.input));
            return text;
          },
          [](const NodeKind::ScriptFilter& f) -> string {
            return orNoKeyword(f.keyword) + " · " + string(title(f.language));
          },
          [](const NodeKind::ListFilter& f) -> string {
            return orNoKeyword(f.keyword) + " · " + std::to_string(f.items.size()) + " items";
          },
          [](const NodeKind::OpenURL& f) -> string { return f.url; },
          [](const NodeKind::OpenFile& f) -> string { return f.path.empty() ? "No file" : f.path; },
          [](const NodeKind::RevealInFinder& f) -> string { return f.path; },
          [](const NodeKind::RunScript& f) -> string { return string(title(f.language)); },
          [](const NodeKind::CopyToClipboard& f) -> string { return (f.paste ? "Paste " : "Copy ") + f.text; },
          [](const NodeKind::Notification& f) -> string { return f.title; },
          [](const NodeKind::LargeType& f) -> string { return f.text; },
          [](const NodeKind::SetVariable& f) -> string { return f.name + " = " + f.value; },
          [](const NodeKind::ReplaceQuery& f) -> string { return f.value; },
          [](const NodeKind::Condition& f) -> string {
            return f.value + " " + string(title(f.op)) + " " + (needsOperand(f.op) ? f.compareTo : string());
          },
      },
      kind.payload);
}

}  // namespace vesk
