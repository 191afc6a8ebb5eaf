// The Ctrl shortcuts of the panel (the Command key's on other systems): they act on the
// selected row, or on the row whose action list is open, before the field sees the key.
// Ctrl+Backspace is never one: the field deletes the previous word with it, as every Linux
// text field does; moving to the Trash and deleting from history take Ctrl+Delete.
#include <QKeyEvent>

#include "launcher/controller/handler_context.hpp"
#include "launcher/controller/launcher_controller.hpp"
#include "launcher/kinds/kind_handler.hpp"
#include "launcher/views/search_field.hpp"

namespace vesk {

bool LauncherController::fieldHasSelection() const { return searchField_->hasSelectedText(); }

std::optional<launcher::Row> LauncherController::keyTarget() const {
  if (actionTarget_) return actionTarget_;
  return selectedRow();
}

bool LauncherController::handleKeyEquivalent(const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  if (!modifiers.testFlag(Qt::ControlModifier)) return false;
  const int key = event.key();
  const bool listOpen = actionTarget_.has_value();
  const std::optional<Row> target = keyTarget();
  const bool noSelection = !fieldHasSelection();

  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    listOpen ? performSelectedAction() : activate(selectedIndex(), 1);
    return true;
  }
  if (key == Qt::Key_Delete && noSelection) return handleDelete(target);
  const bool browsing = current_ && current_->navigation && !listOpen;
  if (key == Qt::Key_Down && browsing) {
    if (auto row = selectedRow()) kindKey(launcher::KindKey::descend, row->result.item);
    return true;
  }
  if (key == Qt::Key_Up && browsing) {
    goUp();
    return true;
  }
  if (key >= Qt::Key_1 && key <= Qt::Key_9 && modifiers == Qt::ControlModifier) {
    closeActions(true);
    const std::vector<int> items = visibleItemRows();
    const std::size_t n = static_cast<std::size_t>(key - Qt::Key_0);
    if (n > items.size()) return true;
    select(items[n - 1]);
    activate(items[n - 1], 0);
    return true;
  }

  switch (key) {
    case Qt::Key_K:
      listOpen ? closeActions(true) : showActions();
      return true;
    case Qt::Key_Y:
      if (target) kindKey(launcher::KindKey::preview, target->result.item);
      return true;
    case Qt::Key_I:
      if (target) kindKey(launcher::KindKey::properties, target->result.item);
      return true;
    case Qt::Key_P:
      if (target) kindKey(launcher::KindKey::pin, target->result.item);
      return true;
    case Qt::Key_E:
      if (target) kindKey(launcher::KindKey::edit, target->result.item);
      return true;
    case Qt::Key_C: return noSelection && handleCopy(target);
    case Qt::Key_Comma:
      hide();
      services_.openPreferences();
      return true;
    case Qt::Key_Q:
    case Qt::Key_W:
    case Qt::Key_H:
      hide();
      return true;
    default: return false;
  }
}

bool LauncherController::handleDelete(const std::optional<Row>& target) {
  return target && kindKey(launcher::KindKey::remove, target->result.item);
}

bool LauncherController::handleCopy(const std::optional<Row>& target) {
  if (!target || target->result.item.id.starts_with("info:")) return true;
  const SearchItem& item = target->result.item;
  if (!kindKey(launcher::KindKey::copy, item))
    copyPlainText(item.path ? *item.path : item.argument ? *item.argument : item.title);
  hide();
  return true;
}

bool LauncherController::kindKey(launcher::KindKey key, const SearchItem& item) {
  HandlerContext context(*this);
  return launcher::kindHandler(item.kind).keyEquivalent(key, item, context);
}

}  // namespace vesk
