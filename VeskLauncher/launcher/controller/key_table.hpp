#pragma once
// Which key with which modifiers does what in the launcher panel, in one table: the field's
// keys that are launcher commands rather than text editing (without Ctrl; the arrows Left
// and Right only without Shift, which selects text) and the Ctrl shortcuts that act on the
// selected row before the field sees the key. The keys every Linux text field edits with
// (Backspace, Delete, Ctrl+Backspace, Ctrl+Delete, Home, End, Ctrl+A, Ctrl+Z) are none of
// them: they always edit the text. Pure; any thread.
#include <optional>
#include <variant>

#include <Qt>

namespace vesk::launcher {

enum class EditingCommand {
  moveUp,
  moveDown,
  pageUp,
  pageDown,
  insertNewline,
  insertTab,
  cancel,
  moveRight,
  moveLeft,
  deleteBackward
};

enum class Shortcut {
  perform,        // Ctrl+Return: the open list's entry, else the selected row with Ctrl
  deleteItem,     // Ctrl+Shift+Delete: the file to the Trash, the entry out of the history
  openFolder,     // Ctrl+Down while browsing folders
  folderUp,       // Ctrl+Up while browsing folders
  toggleActions,  // Ctrl+K
  preview,        // Ctrl+Y
  properties,     // Ctrl+I
  togglePin,      // Ctrl+P
  editSnippet,    // Ctrl+E
  copy,           // Ctrl+C
  preferences,    // Ctrl+,
  hide,           // Ctrl+Q, Ctrl+W, Ctrl+H
};

// Ctrl and a digit alone: the item line of that number (1 to 9) is performed.
struct NumberedRow {
  int number = 0;
  bool operator==(const NumberedRow&) const = default;
};

using LauncherKey = std::variant<EditingCommand, Shortcut, NumberedRow>;

// Nothing for a key that only edits the text (or is no key of the launcher's). The keypad's
// flag is ignored.
std::optional<LauncherKey> launcherKey(int key, Qt::KeyboardModifiers modifiers);

}  // namespace vesk::launcher
