#pragma once
// What a result kind's handler may do to the launcher when it performs a row, lists the row's
// actions, completes it with Tab or answers a Ctrl shortcut on it: drive the panel, put text
// and history entries where the user wants them, and act on files and workflows. The launcher
// controller implements all three for the length of one call; main thread only.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/clipboard_item.hpp"
#include "launcher/chrome/launcher_action.hpp"
#include "launcher/item_actions.hpp"
#include "launcher/rows/list_row.hpp"
#include "platform/workspace.hpp"
#include "search/launcher_mode.hpp"

namespace vesk::launcher {

// The panel, as a handler drives it.
class PanelControl {
 public:
  virtual ~PanelControl() = default;

  virtual std::optional<LauncherMode> mode() const = 0;
  virtual void hide() = 0;
  virtual void closeActions() = 0;
  // The field shows `text` and the results follow it at once.
  virtual void showQuery(const std::string& text) = 0;
  // The mode chip and the placeholder follow the mode.
  virtual void setMode(std::optional<LauncherMode> mode) = 0;
  virtual void showToast(const std::string& text) = 0;
  virtual void reloadKeepingSelection() = 0;
  virtual void openPreferences() = 0;
  // Performs the row showing the item with this id, as Return does; nothing when none shows it.
  virtual void activate(const std::string& id) = 0;
};

// Text, snippets and the clipboard history; pastes go to the window that was active.
class ClipboardControl {
 public:
  virtual ~ClipboardControl() = default;

  // The history entry a clipboard row stands for; nothing for other rows and gone entries.
  virtual std::optional<ClipboardItem> clipboardItem(const SearchItem& item) const = 0;
  virtual void copyPlainText(const std::string& text) = 0;
  virtual void insertText(const std::string& text) = 0;
  virtual void pasteSnippet(const std::string& content, const std::string& name) = 0;
  virtual void paste(const ClipboardItem& entry, bool plain) = 0;
  virtual void copyToPasteboard(const ClipboardItem& entry, bool plain) = 0;
  virtual void togglePin(const ClipboardItem& entry) = 0;
  virtual void deleteFromHistory(const ClipboardItem& entry) = 0;
  virtual void saveAsSnippet(const ClipboardItem& entry) = 0;
};

class KindContext {
 public:
  virtual ~KindContext() = default;

  virtual PanelControl& panel() = 0;
  virtual ClipboardControl& clipboard() = 0;
  // What the desktop does with an item: opening, previewing, the Trash, system commands.
  virtual ItemActions& desktop() = 0;
  // The user's home folder, as the search engine abbreviates paths with "~".
  virtual std::string home() const = 0;

  // Files and workflows.
  virtual void reveal(const std::string& path) = 0;
  // At most four applications for "Open With", their names without ".app".
  virtual std::vector<ApplicationChoice> openWithApplications(const std::string& path) = 0;
  virtual void runWorkflow(const Row& row, int modifier) = 0;

  // An action-list entry whose `work` runs with the launcher's context while the launcher
  // exists, and does nothing after; `hidesFirst` hides the panel before the work.
  virtual LauncherAction action(std::string title, std::string symbol, std::optional<std::string> shortcut,
                                bool hidesFirst, std::function<void(KindContext&)> work) = 0;
};

}  // namespace vesk::launcher
