/*
 * Turns a node's kind into the ordered rows the inspector shows for it. kindRows() visits the
 * variant held in the kind and builds one list per case from small helpers, which fill in the same
 * KindRow struct for text fields, pickers, other controls and help lines. Nothing is kept between
 * calls: the rows depend on the kind, the workflow name and what whyCannotRun() and
 * offeredChoices() answer, so a changed kind needs a new call.
 */
#include "workflow_editor/inspector/kind_rows.hpp"

#include <type_traits>

namespace vesk {
namespace {

using Control = KindRow::Control;

// The default field is only a filler for help lines, which have no field; a caller making a real
// control passes its own.
KindRow plain(Control control, std::string caption, KindField field = KindField::keyword) {
  return KindRow{control, std::move(caption), field, std::nullopt, false, false, {}};
}
KindRow text(std::string caption, KindField field, std::optional<std::string> placeholder = std::nullopt,
             bool monospaced = false, bool multiline = false) {
  return KindRow{Control::text, std::move(caption), field, std::move(placeholder), monospaced, multiline, {}};
}
// The {} is an empty optional, so the row has no placeholder; it is passed only to reach the flags
// after it.
KindRow monospacedText(std::string caption, KindField field) { return text(std::move(caption), field, {}, true); }
KindRow multilineText(std::string caption, KindField field) { return text(std::move(caption), field, {}, false, true); }
KindRow help(std::string text) { return plain(Control::help, std::move(text)); }
KindRow script() { return plain(Control::script, "Script \u00B7 the query is $1", KindField::script); }

const char* const kScriptFilterHelp =
    "Runs as you type. The script prints script-filter JSON to standard output, shaped like "
    "{\"items\": [{\"title\": \"\u2026\", \"subtitle\": \"\u2026\", \"arg\": \"\u2026\"}]}. "
    "The chosen item's arg becomes {query}.";

}  // namespace

std::vector<KindRow> kindRows(const NodeKind& kind, const std::string& workflowName) {
  // The choices come from this kind and not from the field alone, so two nodes with the same
  // picker can be offered different languages.
  const auto picker = [&kind](std::string caption, KindField field) {
    KindRow row = plain(Control::picker, std::move(caption), field);
    row.choices = offeredChoices(kind, field);
    return row;
  };
  // The language picker and the script, with why the script cannot run when it cannot.
  const auto languageAndScript = [&](ScriptLanguage language) {
    // Holds the picker and, when there is one, the reason the language cannot run. Callers add the
    // script row themselves, which lets a script filter place its Argument picker in between.
    std::vector<KindRow> rows{picker("Language", KindField::language)};
    if (auto reason = whyCannotRun(language)) rows.push_back(help(*reason));
    return rows;
  };
  // The order inside each returned list is the order on screen. The branches are chosen at compile
  // time, so a case may read fields that only its own type has.
  return std::visit(
      [&](const auto& fields) -> std::vector<KindRow> {
        using F = std::remove_cvref_t<decltype(fields)>;
        if constexpr (std::is_same_v<F, NodeKind::Keyword>) {
          return {monospacedText("Keyword", KindField::keyword), text("Title", KindField::title, workflowName),
                  text("Subtitle", KindField::subtitle), picker("Argument", KindField::argument),
                  help("Type the keyword in the launcher. With an argument, what you type after the keyword becomes "
                       "{query}.")};
        } else if constexpr (std::is_same_v<F, NodeKind::Hotkey>) {
          return {plain(Control::shortcut, "Shortcut", KindField::combo), picker("Input", KindField::input),
                  help("Runs the workflow from anywhere. Selected text or the clipboard becomes {query}.")};
        } else if constexpr (std::is_same_v<F, NodeKind::ScriptFilter>) {
          std::vector<KindRow> rows{monospacedText("Keyword", KindField::keyword), text("Title", KindField::title)};
          for (KindRow& row : languageAndScript(fields.language)) rows.push_back(std::move(row));
          // Elements of an initializer list are const, so each row is copied into the loop
          // variable and the copy is moved into the list.
          for (KindRow row : {picker("Argument", KindField::argument), script(), help(kScriptFilterHelp)})
            rows.push_back(std::move(row));
          return rows;
        } else if constexpr (std::is_same_v<F, NodeKind::ListFilter>) {
          return {monospacedText("Keyword", KindField::keyword), text("Title", KindField::title),
                  plain(Control::items, "Items", KindField::items)};
        } else if constexpr (std::is_same_v<F, NodeKind::OpenURL>) {
          return {text("URL", KindField::url, {}, true, true), help("{query} is URL-encoded for you.")};
        } else if constexpr (std::is_same_v<F, NodeKind::OpenFile>) {
          return {text("File", KindField::path, "{query} or ~/path"),
                  text("Open with (application)", KindField::appBundleID, "code.desktop; empty: the default")};
        } else if constexpr (std::is_same_v<F, NodeKind::RevealInFinder>) {
          return {text("File", KindField::path)};
        } else if constexpr (std::is_same_v<F, NodeKind::RunScript>) {
          std::vector<KindRow> rows = languageAndScript(fields.language);
          rows.push_back(script());
          rows.push_back(
              help("$vesk_query also holds the query; workflow variables are environment variables. "
                   "Whatever the script prints becomes the next {query}."));
          return rows;
        } else if constexpr (std::is_same_v<F, NodeKind::CopyToClipboard>) {
          return {multilineText("Text", KindField::text),
                  plain(Control::paste, "Paste into the active window", KindField::paste)};
        } else if constexpr (std::is_same_v<F, NodeKind::Notification>) {
          return {text("Title", KindField::title), multilineText("Message", KindField::body)};
        } else if constexpr (std::is_same_v<F, NodeKind::LargeType>) {
          return {multilineText("Text", KindField::text)};
        } else if constexpr (std::is_same_v<F, NodeKind::SetVariable>) {
          return {monospacedText("Name", KindField::name), text("Value", KindField::value),
                  help(setVariableHelp(fields.name))};
        } else if constexpr (std::is_same_v<F, NodeKind::ReplaceQuery>) {
          return {multilineText("New query", KindField::value)};
        } else {
          // The last branch stands for Condition alone: a new case added to the variant stops the
          // build here until it gets rows of its own.
          static_assert(std::is_same_v<F, NodeKind::Condition>);
          std::vector<KindRow> rows{text("Value", KindField::value), picker("Test", KindField::op)};
          // A test with an operand gives four rows and one without gives three, so changing the
          // test can change the number of rows.
          if (needsOperand(fields.op)) rows.push_back(text("Compare to", KindField::compareTo));
          rows.push_back(help("Connect the T port for true and the F port for false."));
          return rows;
        }
      },
      kind.payload);
}

std::string categoryLabel(NodeKind::Category category) {
  std::string label(rawValue(category));
  // 'i' - 'a' + 'A' is 'I', so "input" becomes "Input"; an empty label has no first letter to
  // change and is returned as it is.
  if (!label.empty()) label[0] = static_cast<char>(label[0] - 'a' + 'A');  // the raw values are lower-case ASCII
  return label;
}

std::string setVariableHelp(const std::string& name) {
  // A name of "city" gives {var:city}; an empty one gives {var:Name}.
  return "Later nodes can use {var:" + (name.empty() ? std::string("Name") : name) + "}.";
}

}  // namespace vesk
