/*
 * Turns rows of plain data into the actions of a QMenu.
 */
#include "app/menu_row.hpp"

#include <QMenu>

namespace vesk {

void fillMenu(QMenu& menu, const std::vector<MenuRow>& rows) {
  menu.clear();
  for (const auto& row : rows) {
    if (row.isSeparator()) {
      menu.addSeparator();
      continue;
    }
    QAction* action = menu.addAction(QString::fromStdString(row.title));
    action->setShortcut(row.shortcut);
    // A row with `validate` ignores `enabled`, here and at each later opening.
    action->setEnabled(row.validate ? row.validate() : row.enabled);
    if (row.validate) {
      // With the action as context, the connection ends when clear() deletes the action on a
      // refill.
      QObject::connect(&menu, &QMenu::aboutToShow, action,
                       [action, validate = row.validate] { action->setEnabled(validate()); });
    }
    if (row.action) QObject::connect(action, &QAction::triggered, &menu, [run = row.action] { run(); });
  }
}

}  // namespace vesk
