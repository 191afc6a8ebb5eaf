// The Ctrl shortcuts of the panel (the Command key's on other systems): they act on the
// selected row, or on the row whose action list is open, before the field sees the key.
// Ctrl+Backspace and Ctrl+Delete are never one: the field deletes the previous and the next
// word with them, as every Linux text field does; moving to the Trash and deleting from
// history take Ctrl+Shift+Delete, which no text field uses.
#include "launcher/controller/handler_context.hpp"
#include "launcher/controller/launcher_keys.hpp"
#include "launcher/kinds/kind_handler.hpp"
#include "launcher/views/launcher_view.hpp"

namespace vesk {

using launcher::Shortcut;

// The key table's answer holds one of three types. The std::get on the last line relies on the two
// tests before it having ruled out the others, so a fourth alternative in LauncherKey would throw
// there. False means the key was not consumed.
bool LauncherController::Keys::handle(int key, Qt::KeyboardModifiers modifiers) {
  const auto found = launcher::launcherKey(key, modifiers);
  if (!found) return false;
  if (const auto* command = std::get_if<launcher::EditingCommand>(&*found)) return doCommand(*command, modifiers);
  if (const auto* shortcut = std::get_if<launcher::Shortcut>(&*found)) return doShortcut(*shortcut);
  return performNumberedRow(std::get<launcher::NumberedRow>(*found).number);
}

// Returns a copy of the row, so a handler that reloads the lines cannot pull the item away from
// under the shortcut that is still using it.
std::optional<launcher::Row> LauncherController::Keys::keyTarget() const {
  if (controller_.session_.actionsOpen()) return controller_.session_.actionTarget();
  return controller_.selectedRow();
}

bool LauncherController::Keys::performNumberedRow(int number) {
  controller_.closeActions(true);
  const std::vector<int> items = controller_.visibleItemRows();
  const std::size_t n = static_cast<std::size_t>(number);
  // A number past the last item is still consumed. The key table yields only 1 to 9, so n - 1
  // cannot wrap around.
  if (n > items.size()) return true;
  controller_.select(items[n - 1]);
  controller_.activate(items[n - 1], 0);
  return true;
}

// The list's state and the target are read before the switch, since several branches close the
// list or hide the panel. Most shortcuts are consumed even without a target; the folder keys
// outside folder browsing return false.
bool LauncherController::Keys::doShortcut(Shortcut shortcut) {
  const bool listOpen = controller_.session_.actionsOpen();
  const std::optional<Row> target = keyTarget();
  const bool noSelection = !controller_.view_->fieldHasSelection();
  switch (shortcut) {
    case Shortcut::perform:
      listOpen ? controller_.performSelectedAction() : controller_.activate(controller_.session_.selectedLine(), 1);
      return true;
    case Shortcut::deleteItem: return handleDelete(target);
    case Shortcut::openFolder: {
      if (!controller_.session_.isBrowsingFolders()) return false;
      if (auto row = controller_.selectedRow()) kindKey(launcher::KindKey::descend, row->result.item);
      return true;
    }
    case Shortcut::folderUp:
      if (!controller_.session_.isBrowsingFolders()) return false;
      controller_.goUp();
      return true;
    case Shortcut::toggleActions: listOpen ? controller_.closeActions(true) : controller_.showActions(); return true;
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
    // With text selected in the field this returns false, which leaves Ctrl+C to copy that text.
    case Shortcut::copy: return noSelection && handleCopy(target);
    case Shortcut::preferences:
      // The order matters: hide() arranges for the keyboard to go back to the previous window, and
      // openPreferences() then cancels that. Swapped, the keyboard would be taken from the
      // settings window.
      controller_.hide();
      controller_.openPreferences();
      return true;
    case Shortcut::hide: controller_.hide(); return true;
  }
  return false;
}

bool LauncherController::Keys::handleDelete(const std::optional<Row>& target) {
  return target && kindKey(launcher::KindKey::remove, target->result.item);
}

bool LauncherController::Keys::handleCopy(const std::optional<Row>& target) {
  // An "info:" row is not copied, yet the key is consumed and the panel stays open.
  if (!target || target->result.item.id.starts_with("info:")) return true;
  const SearchItem& item = target->result.item;
  // The item's kind may do the copying itself. If it declines, the path is taken, else the
  // argument, else the title: an item without a path, titled "6 x 7" with argument "42", copies
  // 42.
  if (!kindKey(launcher::KindKey::copy, item))
    controller_.paster_.copyText(item.path ? *item.path : item.argument ? *item.argument : item.title);
  controller_.hide();
  return true;
}

bool LauncherController::Keys::kindKey(launcher::KindKey key, const SearchItem& item) {
  // The context lives only for this call, so a handler must not leave work behind that refers to
  // it.
  HandlerContext context(controller_);
  return launcher::kindHandler(item.kind).keyEquivalent(key, item, context);
}

}  // namespace vesk
