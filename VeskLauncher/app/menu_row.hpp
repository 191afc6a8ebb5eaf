#pragma once
// One line of a menu as plain data, so that the tray's menu and the settings window's menu
// bar are lists a test reads before any widget exists; fillMenu turns a list into QActions.
// Main thread only (fillMenu).
#include <functional>
#include <string>
#include <vector>

#include <QKeySequence>

class QMenu;

namespace vesk {

struct MenuRow {
  std::string title;  // empty for a separator
  QKeySequence shortcut{};
  bool enabled = true;
  std::function<void()> action{};  // none: an information line
  // Asked each time the menu opens, for a row whose state lives elsewhere; overrides `enabled`.
  std::function<bool()> validate{};

  static MenuRow separator() { return MenuRow{}; }
  bool isSeparator() const { return title.empty(); }
};

// Replaces the menu's actions with the rows. A shortcut is shown beside its row; it acts only
// where the menu is part of a window's menu bar.
void fillMenu(QMenu& menu, const std::vector<MenuRow>& rows);

}  // namespace vesk
