/*
 * Maps a key and its modifiers to a launcher command, or to nothing when the key should stay with
 * the field or the shortcuts.
 */
#include "launcher/controller/editing_command.hpp"

namespace vesk::launcher {

std::optional<EditingCommand> editingCommand(int key, Qt::KeyboardModifiers modifiers) {
  if (modifiers.testFlag(Qt::ControlModifier)) return std::nullopt;
  // Only Right and Left ask for this, so Shift+Right still selects text while Shift+Up still gives
  // moveUp. The keypad flag isn't among those tested, so keypad arrows count as plain.
  const bool plain = !(modifiers & (Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier));
  switch (key) {
    case Qt::Key_Up: return EditingCommand::moveUp;
    case Qt::Key_Down: return EditingCommand::moveDown;
    case Qt::Key_PageUp: return EditingCommand::pageUp;
    case Qt::Key_PageDown: return EditingCommand::pageDown;
    case Qt::Key_Return:
    case Qt::Key_Enter: return EditingCommand::insertNewline;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Backtab; both complete, and there is no backward Tab.
    case Qt::Key_Backtab: return EditingCommand::insertTab;
    case Qt::Key_Escape: return EditingCommand::cancel;
    case Qt::Key_Right: return plain ? std::optional(EditingCommand::moveRight) : std::nullopt;
    case Qt::Key_Left: return plain ? std::optional(EditingCommand::moveLeft) : std::nullopt;
    case Qt::Key_Backspace: return EditingCommand::deleteBackward;
    default: return std::nullopt;
  }
}

}  // namespace vesk::launcher
