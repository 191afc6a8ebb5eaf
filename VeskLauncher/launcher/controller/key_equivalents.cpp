// The Ctrl shortcuts of the panel (the Command key's on other systems): they act on the
// selected row, or on the row whose action list is open, before the field sees the key.
// Ctrl+Backspace is never one: the field deletes the previous word with it, as every Linux
// text field does; moving to the Trash and deleting from history take Ctrl+Delete.
#include <QKeyEvent>

#include "launcher/controller/launcher_controller.hpp"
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
    auto row = selectedRow();
    if (row && row->result.item.kind == ItemKind::folder && row->result.item.autocomplete) {
      setFieldText(*row->result.item.autocomplete);
      refresh();
    }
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

  const auto hasPreviewablePath = [&] {
    if (!target || !target->result.item.path) return false;
    const ItemKind kind = target->result.item.kind;
    return kind == ItemKind::file || kind == ItemKind::folder || kind == ItemKind::application;
  };
  switch (key) {
    case Qt::Key_K:
      listOpen ? closeActions(true) : showActions();
      return true;
    case Qt::Key_Y:
      if (hasPreviewablePath()) itemActions_.preview(*target->result.item.path);
      return true;
    case Qt::Key_I:
      if (hasPreviewablePath()) {
        hide();
        itemActions_.showProperties(*target->result.item.path);
      }
      return true;
    case Qt::Key_P:
      if (target)
        if (auto entry = describer_.clipboardItem(target->result.item)) {
          closeActions(true);
          togglePin(*entry);
        }
      return true;
    case Qt::Key_E:
      if (target && target->result.item.kind == ItemKind::snippet) {
        hide();
        services_.openPreferences();
      }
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
  if (!target) return false;
  const SearchItem& item = target->result.item;
  if (item.kind == ItemKind::file) {
    if (!item.path) return false;
    const std::string path = *item.path;
    closeActions(true);
    // A failed move has beeped; it neither claims success nor reloads.
    if (itemActions_.moveToTrash(path)) {
      chrome_->showToast("Moved to Trash");
      reloadKeepingSelection();
    }
    return true;
  }
  if (item.kind == ItemKind::clipboard) {
    auto entry = describer_.clipboardItem(item);
    if (!entry) return false;
    closeActions(true);
    deleteFromHistory(*entry);
    return true;
  }
  return false;
}

bool LauncherController::handleCopy(const std::optional<Row>& target) {
  if (!target || target->result.item.id.starts_with("info:")) return true;
  const SearchItem& item = target->result.item;
  if (auto entry = describer_.clipboardItem(item)) {
    copyToPasteboard(*entry, false);
  } else {
    copyPlainText(item.path ? *item.path : item.argument ? *item.argument : item.title);
  }
  hide();
  return true;
}

}  // namespace vesk
