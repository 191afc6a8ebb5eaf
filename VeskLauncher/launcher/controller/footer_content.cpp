#include "launcher/controller/footer_content.hpp"

namespace vesk::launcher {

namespace hints {
const std::vector<KeyHint> actionList = {{"Run", "↩"}, {"Back", "esc"}};
const std::vector<KeyHint> standard = {{"Open", "↩"}, {"Autocomplete", "⇥"}, {"Actions", "⌘K"}};
const std::vector<KeyHint> file = {{"Open", "↩"}, {"Reveal", "⌘↩"}, {"Preview", "⌘Y"}, {"Actions", "⌘K"}};
const std::vector<KeyHint> clipboardRow = {{"Paste", "↩"}, {"Copy", "⌘↩"}, {"Actions", "⌘K"}};
const std::vector<KeyHint> calculation = {{"Copy", "↩"}, {"Paste", "⌘↩"}};
const std::vector<KeyHint> find = {{"Reveal", "↩"}, {"Actions", "⌘K"}};
const std::vector<KeyHint> clipboardMode = {{"Paste", "↩"}, {"Copy", "⌘↩"}, {"Actions", "⌘K"}};
const std::vector<KeyHint> snippetsMode = {{"Paste", "↩"}, {"Copy", "⌘↩"}};
const std::vector<KeyHint> webMode = {{"Search", "↩"}};
const std::vector<KeyHint> folderNavigation = {{"Open", "↩"}, {"Go inside", "⇥"}, {"Up", "⌘↑"}, {"Actions", "⌘K"}};
}  // namespace hints

namespace {

FooterContent modeFooter(const FooterInput& input) {
  switch (*input.mode) {
    case LauncherMode::files:
    case LauncherMode::contents: return {"", hints::file};
    case LauncherMode::find: return {"", hints::find};
    case LauncherMode::clipboard:
      return {input.clipboardHistoryEnabled ? "" : "Clipboard history is off in Settings", hints::clipboardMode};
    case LauncherMode::snippets: return {"", hints::snippetsMode};
    case LauncherMode::google: return {"", hints::webMode};
  }
  return {};
}

}  // namespace

std::optional<FooterContent> footerContent(const FooterInput& input) {
  if (input.actionsOpen) return FooterContent{"", hints::actionList};
  if (!input.hasResults) return std::nullopt;
  if (input.typedDirectory) return FooterContent{*input.typedDirectory, hints::folderNavigation};
  if (input.mode) return modeFooter(input);

  FooterContent out;
  const auto kind = input.selectedKind;
  if (input.isCalculation) {
    out.hints = hints::calculation;
  } else if (kind == ItemKind::file || kind == ItemKind::folder) {
    out.hints = hints::file;
  } else if (kind == ItemKind::clipboard) {
    out.hints = hints::clipboardRow;
  } else {
    out.hints = hints::standard;
  }
  if (input.isEmptyQuery) {
    out.text = kEmptyQueryHelp;
  } else if (kind == ItemKind::application && input.selectedLearnedBoost > 0) {
    out.text = input.selectedTitle + " ranked up from your picks";
  }
  return out;
}

}  // namespace vesk::launcher
