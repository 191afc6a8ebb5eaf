/*
 * Chooses the footer's text and key hints from a snapshot of the launcher's state. The hint lists
 * are built once at start-up and copied into each answer. footerContent tests the states from the
 * most to the least specific and the first match wins; modeFooter serves it for the modes. Since
 * the result depends on the input alone, the caller can ask again after any change.
 */
#include "launcher/controller/footer_content.hpp"

#include "foundation/key_combo.hpp"
#include "launcher/kinds/kind_parts.hpp"

namespace vesk::launcher {

namespace hints {
namespace {
using M = KeyCombo::Modifiers;
// These must stay above the lists that use them: within one source file such constants are
// initialised in the order they are written, so a list placed higher would copy unbuilt strings.
const std::string enter = keyText(KeyCode::returnKey);
const std::string ctrlEnter = keyText(KeyCode::returnKey, M::command);
const std::string ctrlK = keyText(KeyCode::k, M::command);
}  // namespace
// The lists are const yet visible to other files, because the header declares them extern; without
// that include each would be private to this file.
const std::vector<KeyHint> actionList = {{"Run", enter}, {"Back", keyText(KeyCode::escape)}};
const std::vector<KeyHint> standard = {{"Open", enter}, {"Autocomplete", keyText(KeyCode::tab)}, {"Actions", ctrlK}};
const std::vector<KeyHint> file = {
    {"Open", enter}, {"Reveal", ctrlEnter}, {"Preview", keyText(KeyCode::y, M::command)}, {"Actions", ctrlK}};
const std::vector<KeyHint> trashableFile = {{"Open", enter},
                                            {"Reveal", ctrlEnter},
                                            {"Preview", keyText(KeyCode::y, M::command)},
                                            {"Trash", removeKey()},
                                            {"Actions", ctrlK}};
const std::vector<KeyHint> clipboardRow = {
    {"Paste", enter}, {"Copy", ctrlEnter}, {"Delete", removeKey()}, {"Actions", ctrlK}};
const std::vector<KeyHint> calculation = {{"Copy", enter}, {"Paste", ctrlEnter}};
const std::vector<KeyHint> find = {{"Reveal", enter}, {"Actions", ctrlK}};
// A copy, so clipboardRow has to be defined first.
const std::vector<KeyHint> clipboardMode = clipboardRow;
const std::vector<KeyHint> snippetsMode = {{"Paste", enter}, {"Copy", ctrlEnter}};
const std::vector<KeyHint> webMode = {{"Search", enter}};
const std::vector<KeyHint> folderNavigation = {{"Open", enter},
                                               {"Go inside", keyText(KeyCode::tab)},
                                               {"Up", keyText(KeyCode::upArrow, M::command)},
                                               {"Actions", ctrlK}};
}  // namespace hints

namespace {

// The caller must have checked that a mode is set, since it is dereferenced without a test.
FooterContent modeFooter(const FooterInput& input) {
  switch (*input.mode) {
    case LauncherMode::files:
    // Trash is offered only with a file selected; a folder, or no selection, gets the same hints
    // without it.
    case LauncherMode::contents: return {"", input.selectedKind == ItemKind::file ? hints::trashableFile : hints::file};
    case LauncherMode::find: return {"", hints::find};
    case LauncherMode::clipboard:
      return {input.clipboardHistoryEnabled ? "" : "Clipboard history is off in Settings", hints::clipboardMode};
    case LauncherMode::snippets: return {"", hints::snippetsMode};
    case LauncherMode::google: return {"", hints::webMode};
  }
  // Reached only by a value outside the cases above; a new mode without a case would show an empty
  // footer.
  return {};
}

}  // namespace

std::optional<FooterContent> footerContent(const FooterInput& input) {
  // Tested before the results, so an open action list has its hints even when no answer is shown.
  if (input.actionsOpen) return FooterContent{"", hints::actionList};
  if (!input.hasResults) return std::nullopt;
  // Comes before the mode: while a typed folder is browsed, its path and the folder keys are shown
  // even if a mode is set.
  if (input.typedDirectory) return FooterContent{*input.typedDirectory, hints::folderNavigation};
  if (input.mode) return modeFooter(input);

  FooterContent out;
  const auto kind = input.selectedKind;
  // A calculation wins over the selected row's kind, because Return copies there instead of
  // opening.
  if (input.isCalculation) {
    out.hints = hints::calculation;
  } else if (kind == ItemKind::file) {
    out.hints = hints::trashableFile;
  } else if (kind == ItemKind::folder) {
    out.hints = hints::file;
  } else if (kind == ItemKind::clipboard) {
    out.hints = hints::clipboardRow;
  } else {
    out.hints = hints::standard;
  }
  // The help for an empty query takes the place of the ranking note. With a query typed, an
  // application titled "Calendar" with a boost of 0.5 gives "Calendar ranked up from your picks";
  // a boost of 0 leaves the text empty.
  if (input.isEmptyQuery) {
    out.text = kEmptyQueryHelp;
  } else if (kind == ItemKind::application && input.selectedLearnedBoost > 0) {
    out.text = input.selectedTitle + " ranked up from your picks";
  }
  return out;
}

}  // namespace vesk::launcher
