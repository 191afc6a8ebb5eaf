#pragma once
// The search field's keys that are launcher commands rather than text editing: the arrows,
// the page keys, Return and Enter, Tab, Escape and Backspace, each only without Ctrl (the
// Command key's shortcuts go to the key equivalents first) and the arrows only without Shift,
// which selects text. Pure; any thread.
#include <optional>

#include <Qt>

namespace vesk::launcher {

enum class EditingCommand { moveUp, moveDown, pageUp, pageDown, insertNewline, insertTab, cancel, moveRight, moveLeft, deleteBackward };

std::optional<EditingCommand> editingCommand(int key, Qt::KeyboardModifiers modifiers);

}  // namespace vesk::launcher
