#pragma once
// The footer's message and key hints for the launcher's state: the action list's, folder
// navigation's, each mode's, or by the selected result in the plain search. Pure; any thread.
#include <optional>
#include <string>
#include <vector>

#include "launcher/chrome/key_hint.hpp"
#include "search/item_kind.hpp"
#include "search/launcher_mode.hpp"

namespace vesk::launcher {

namespace hints {
extern const std::vector<KeyHint> actionList;
extern const std::vector<KeyHint> standard;
extern const std::vector<KeyHint> file;           // a folder's
extern const std::vector<KeyHint> trashableFile;  // a file's, which Ctrl+Shift+Delete moves to the Trash
extern const std::vector<KeyHint> clipboardRow;
extern const std::vector<KeyHint> calculation;
extern const std::vector<KeyHint> find;
extern const std::vector<KeyHint> clipboardMode;
extern const std::vector<KeyHint> snippetsMode;
extern const std::vector<KeyHint> webMode;
extern const std::vector<KeyHint> folderNavigation;
}  // namespace hints

inline constexpr const char* kEmptyQueryHelp = "Type ' for files · / or ~ to browse · clip for clipboard";

// What the footer is computed from.
struct FooterInput {
  bool actionsOpen = false;
  bool hasResults = false;                    // an answer is shown
  std::optional<std::string> typedDirectory;  // folder navigation's folder as typed
  std::optional<LauncherMode> mode;
  bool clipboardHistoryEnabled = true;
  bool isCalculation = false;
  bool isEmptyQuery = false;
  // The selected result, if any.
  std::optional<ItemKind> selectedKind;
  std::string selectedTitle;
  double selectedLearnedBoost = 0;
};

struct FooterContent {
  std::string text;
  std::vector<KeyHint> hints;
  bool operator==(const FooterContent&) const = default;
};

// Nothing when the footer stays as it is (no answer shown yet).
std::optional<FooterContent> footerContent(const FooterInput& input);

}  // namespace vesk::launcher
