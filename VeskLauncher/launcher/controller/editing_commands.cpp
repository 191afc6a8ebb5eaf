// The search field's keys that act on the launcher: moving the selection or the action
// list's highlight, Return, Tab, the three stages of Escape, Right into the action list,
// Left and Backspace out of it, and Backspace one folder up. Anything else edits the text.
#include "launcher/controller/key_table.hpp"
#include "launcher/controller/launcher_controller.hpp"
#include "launcher/views/launcher_view.hpp"
#include "launcher/views/search_field.hpp"

namespace vesk {

using launcher::EditingCommand;

bool LauncherController::doCommand(EditingCommand command, Qt::KeyboardModifiers modifiers) {
  const bool listOpen = session_.actionsOpen();
  const SearchField& field = view_->field();
  const QString text = field.text();
  const bool textEmpty = text.isEmpty();
  // Counted in UTF-16 units, as the field counts its cursor.
  const bool caretAtEnd = !field.hasSelectedText() && field.cursorPosition() >= text.size();

  switch (command) {
    case EditingCommand::moveUp: listOpen ? moveActionSelection(-1) : moveSelection(-1, true); return true;
    case EditingCommand::moveDown: listOpen ? moveActionSelection(1) : moveSelection(1, true); return true;
    case EditingCommand::pageUp:
      if (!listOpen) moveSelection(-8, false);
      return true;
    case EditingCommand::pageDown:
      if (!listOpen) moveSelection(8, false);
      return true;
    case EditingCommand::insertNewline: {
      if (listOpen) {
        performSelectedAction();
        return true;
      }
      const auto held = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
      if (held == Qt::ShiftModifier) {
        if (auto row = selectedRow()) {
          if (auto entry = describer_.clipboardItem(row->result.item)) {
            hide();
            paste(*entry, true);
            return true;
          }
        }
      }
      activate(session_.selectedLine(), activationModifier(modifiers));
      return true;
    }
    case EditingCommand::insertTab: tabComplete(); return true;
    case EditingCommand::cancel:
      if (listOpen) {
        closeActions(true);
      } else if (!textEmpty) {
        setFieldText("");
        refresh();
      } else if (session_.mode()) {
        clearMode();
        refresh();
      } else {
        hide();
      }
      return true;
    case EditingCommand::moveRight:
      if (listOpen || !caretAtEnd || !selectedRow()) return false;
      showActions();
      return true;
    case EditingCommand::moveLeft:
      if (!listOpen || !textEmpty) return false;
      closeActions(true);
      return true;
    case EditingCommand::deleteBackward:
      if (!listOpen && textEmpty && session_.mode()) {
        clearMode();
        refresh();
        return true;
      }
      if (listOpen && textEmpty) {
        closeActions(true);
        return true;
      }
      if (caretAtEnd && text.endsWith('/') && text != "/" && text != "~/") return goUp();
      return false;
  }
  return false;
}

}  // namespace vesk
