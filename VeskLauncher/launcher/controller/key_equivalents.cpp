// The Ctrl shortcuts of the panel (the Command key's on other systems): they act on the
// selected row, or on the row whose action list is open, before the field sees the key.
// Ctrl+Backspace and Ctrl+Delete are never one: the field deletes the previous and the next
// word with them, as every Linux text field does; moving to the Trash and deleting from
// history take Ctrl+Shift+Delete, which no text field uses.
#include "launcher/controller/handler_context.hpp"
#include "launcher/controller/key_table.hpp"
#include "launcher/controller/launcher_controller.hpp"
#include "launcher/kinds/kind_handler.hpp"
#include "launcher/views/launcher_view.hpp"

namespace vesk {

using launcher::Shortcut;

std::optional<launcher::Row> LauncherController::keyTarget() const {
  if (session_.actionsOpen()) return session_.actionTarget();
  return selectedRow();
}

bool LauncherController::performNumberedRow(int number) {
  closeActions(true);
  const std::vector<int> items = visibleItemRows();
  const std::size_t n = static_cast<std::size_t>(number);
  if (n > items.size()) return true;
  select(items[n - 1]);
  activate(items[n - 1], 0);
  return true;
}

bool LauncherController::doShortcut(Shortcut shortcut) {
  const bool listOpen = session_.actionsOpen();
  const std::optional<Row> target = keyTarget();
  const bool noSelection = !view_->fieldHasSelection();
  switch (shortcut) {
    case Shortcut::perform: listOpen ? performSelectedAction() : activate(session_.selectedLine(), 1); return true;
    case Shortcut::deleteItem: return handleDelete(target);
    case Shortcut::openFolder: {
      if (!session_.isBrowsingFolders()) return false;
      if (auto row = selectedRow()) kindKey(launcher::KindKey::descend, row->result.item);
      return true;
    }
    case Shortcut::folderUp:
      if (!session_.isBrowsingFolders()) return false;
      goUp();
      return true;
    case Shortcut::toggleActions: listOpen ? closeActions(true) : showActions(); return true;
    case Shortcut::preview:
      if (target) kindKey(launcher::KindKey::preview, target->result.item);
      return true;
    case Shortcut::properties:
      if (target) kindKey(launcher::KindKey::properties, target->result.item);
      return true;
    case Shortcut::togglePin:
      if (target) kindKey(launcher::KindKey::pin, target->result.item);
      return true;
    case Shortcut::editSnippet:
      if (target) kindKey(launcher::KindKey::edit, target->result.item);
      return true;
    case Shortcut::copy: return noSelection && handleCopy(target);
    case Shortcut::preferences:
      hide();
      services_.openPreferences();
      return true;
    case Shortcut::hide: hide(); return true;
  }
  return false;
}

bool LauncherController::handleDelete(const std::optional<Row>& target) {
  return target && kindKey(launcher::KindKey::remove, target->result.item);
}

bool LauncherController::handleCopy(const std::optional<Row>& target) {
  if (!target || target->result.item.id.starts_with("info:")) return true;
  const SearchItem& item = target->result.item;
  if (!kindKey(launcher::KindKey::copy, item))
    paster_.copyText(item.path ? *item.path : item.argument ? *item.argument : item.title);
  hide();
  return true;
}

bool LauncherController::kindKey(launcher::KindKey key, const SearchItem& item) {
  HandlerContext context(*this);
  return launcher::kindHandler(item.kind).keyEquivalent(key, item, context);
}

}  // namespace vesk
