// The search field's keys that act on the launcher: moving the selection or the action
// list's highlight, Return, Tab, the three stages of Escape, Right into the action list,
// Left and Backspace out of it, and Backspace one folder up. Anything else edits the text.
#include "launcher/controller/launcher_keys.hpp"
#include "launcher/views/launcher_view.hpp"
#include "launcher/views/search_field.hpp"

namespace vesk {

using launcher::EditingCommand;

// Returns true when the key is used up and false when the field should handle it as ordinary
// editing. The list's state and the text are read once, before any command changes them.
bool LauncherController::Keys::doCommand(EditingCommand command, Qt::KeyboardModifiers modifiers) {
  const bool listOpen = controller_.session_.actionsOpen();
  const SearchField& field = controller_.view_->field();
  const QString text = field.text();
  const bool textEmpty = text.isEmpty();
  // Counted in UTF-16 units, as the field counts its cursor.
  const bool caretAtEnd = !field.hasSelectedText() && field.cursorPosition() >= text.size();

  switch (command) {
    case EditingCommand::moveUp:
      listOpen ? controller_.moveActionSelection(-1) : controller_.moveSelection(-1, true);
      return true;
    case EditingCommand::moveDown:
      listOpen ? controller_.moveActionSelection(1) : controller_.moveSelection(1, true);
      return true;
    case EditingCommand::pageUp:
      // A page is eight rows. With the action list open the key is swallowed and moves nothing.
      if (!listOpen) controller_.moveSelection(-8, false);
      return true;
    case EditingCommand::pageDown:
      if (!listOpen) controller_.moveSelection(8, false);
      return true;
    case EditingCommand::insertNewline: {
      if (listOpen) {
        controller_.performSelectedAction();
        return true;
      }
      const auto held = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
      // Compared for equality, so Shift must be the only one held: Shift+Alt+Return goes to
      // activate. The mask drops the keypad flag, so the keypad's Enter works too. A row with a
      // clipboard entry is pasted plain after the panel hides; other rows fall through to
      // activate.
      if (held == Qt::ShiftModifier) {
        if (auto row = controller_.selectedRow()) {
          if (auto entry = controller_.describer_.clipboardItem(row->result.item)) {
            controller_.hide();
            controller_.paste(*entry, true);
            return true;
          }
        }
      }
      controller_.activate(controller_.session_.selectedLine(), activationModifier(modifiers));
      return true;
    }
    case EditingCommand::insertTab: controller_.tabComplete(); return true;
    case EditingCommand::cancel:
      // One step for each press, innermost first. With "abc" typed in a mode and the action list
      // open, the first press closes the list and brings "abc" back, the second empties the field,
      // the third leaves the mode and the fourth hides the panel.
      if (listOpen) {
        controller_.closeActions(true);
      } else if (!textEmpty) {
        controller_.setFieldText("");
        controller_.refresh();
      } else if (controller_.session_.mode()) {
        controller_.clearMode();
        controller_.refresh();
      } else {
        controller_.hide();
      }
      return true;
    case EditingCommand::moveRight:
      // With text selected, or the caret before the end, Right keeps its editing meaning. A
      // selected row is needed, though showActions may still open nothing for it.
      if (listOpen || !caretAtEnd || !controller_.selectedRow()) return false;
      controller_.showActions();
      return true;
    case EditingCommand::moveLeft:
      // Text typed while the list is open keeps Left for moving the caret in it.
      if (!listOpen || !textEmpty) return false;
      controller_.closeActions(true);
      return true;
    case EditingCommand::deleteBackward:
      // With the field already empty there is nothing to delete, so Backspace leaves the mode, or
      // closes the list in the case below.
      if (!listOpen && textEmpty && controller_.session_.mode()) {
        controller_.clearMode();
        controller_.refresh();
        return true;
      }
      if (listOpen && textEmpty) {
        controller_.closeActions(true);
        return true;
      }
      // "~/Documents/" with the caret at its end asks for the parent folder, while "~/Doc" loses a
      // letter. "/" and "~/" are left to plain deletion so that the path can be erased. When goUp
      // declines, its false lets the field delete the slash.
      if (caretAtEnd && text.endsWith('/') && text != "/" && text != "~/") return controller_.goUp();
      return false;
  }
  return false;
}

}  // namespace vesk
