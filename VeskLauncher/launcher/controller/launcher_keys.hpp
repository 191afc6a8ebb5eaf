#pragma once
// The panel's keys, by what the key table says they do: the editing commands of the field
// that act on the launcher (editing_commands.cpp), the Ctrl shortcuts and the numbered rows
// (key_equivalents.cpp). Made on the stack for one key; main thread only.
#include <optional>

#include <Qt>

#include "launcher/controller/key_table.hpp"
#include "launcher/controller/launcher_controller.hpp"
#include "launcher/kinds/kind_handler.hpp"

namespace vesk {

class LauncherController::Keys final {
 public:
  explicit Keys(LauncherController& controller) : controller_(controller) {}

  // True: the key was consumed.
  bool handle(int key, Qt::KeyboardModifiers modifiers);

 private:
  bool doCommand(launcher::EditingCommand command, Qt::KeyboardModifiers modifiers);
  bool doShortcut(launcher::Shortcut shortcut);
  bool performNumberedRow(int number);
  bool handleDelete(const std::optional<Row>& target);
  bool handleCopy(const std::optional<Row>& target);
  // The row a shortcut acts on: the one whose action list is open, else the selected one.
  std::optional<Row> keyTarget() const;
  // The shortcut as the item's kind answers it; true when the kind acted.
  bool kindKey(launcher::KindKey key, const SearchItem& item);

  LauncherController& controller_;
};

}  // namespace vesk
