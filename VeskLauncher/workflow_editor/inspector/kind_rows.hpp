#pragma once
// What the node inspector shows for a node's kind, top to bottom: text fields, pickers, the
// shortcut recorder, the script editor, the list items, the paste switch and help lines,
// with their captions, placeholders and help texts. Pure; any thread.
#include <optional>
#include <string>
#include <vector>

#include "workflow_editor/inspector/kind_fields.hpp"
#include "workflows/node_kind.hpp"

namespace vesk {

struct KindRow {
  enum class Control { text, picker, shortcut, script, items, paste, help };

  Control control = Control::text;
  std::string caption;                   // the caption above the control, or a help line's whole text
  KindField field = KindField::keyword;  // unused by help lines
  std::optional<std::string> placeholder;
  bool monospaced = false;
  bool multiline = false;
  std::vector<std::size_t> choices;  // a picker's options, as indexes among choiceTitles(field)

  bool operator==(const KindRow&) const = default;
};

// The rows for the kind as it stands: a condition's "Compare to" only while its test needs an
// operand; a keyword's title placeholder is the workflow's current name; a script in a language
// that cannot run here says why.
std::vector<KindRow> kindRows(const NodeKind& kind, const std::string& workflowName);

// "Input", "Action" or "Utility".
std::string categoryLabel(NodeKind::Category category);

// The help line of a set-variable node: the name as typed, or "Name" while it is empty.
std::string setVariableHelp(const std::string& name);

}  // namespace vesk
