/*
 * Builds the menu bar in two steps: mainMenus() turns a set of callbacks into plain rows, and
 * installMainMenu() hands each menu's rows to fillMenu(). The Edit rows share one callback and
 * differ only in the command name they pass to it. sendToFocusWidget() can serve as that callback,
 * finding the command by name on the widget that has the focus.
 */
#include "app/main_menu.hpp"

#include <QApplication>
#include <QMenuBar>
#include <QWidget>

namespace vesk {

std::vector<MainMenu> mainMenus(const MainMenuActions& actions) {
  // Each row holds its own copy of the edit callback, so it may outlive `actions`; `command` is
  // kept as a bare pointer, so pass string literals.
  auto edit = [&actions](std::string title, QKeySequence shortcut, const char* command) {
    return MenuRow{
        .title = std::move(title), .shortcut = shortcut, .action = [run = actions.edit, command] { run(command); }};
  };
  return {
      MainMenu{"File",
               {
                   MenuRow{.title = "Close Window",
                           .shortcut = QKeySequence(Qt::CTRL | Qt::Key_W),
                           .action = actions.closeWindow},
                   MenuRow::separator(),
                   MenuRow{.title = "Quit", .shortcut = QKeySequence(Qt::CTRL | Qt::Key_Q), .action = actions.quit},
               }},
      MainMenu{"Edit",
               {
                   edit("Undo", QKeySequence(Qt::CTRL | Qt::Key_Z), "undo"),
                   edit("Redo", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), "redo"),
                   MenuRow::separator(),
                   edit("Cut", QKeySequence(Qt::CTRL | Qt::Key_X), "cut"),
                   edit("Copy", QKeySequence(Qt::CTRL | Qt::Key_C), "copy"),
                   edit("Paste", QKeySequence(Qt::CTRL | Qt::Key_V), "paste"),
                   MenuRow::separator(),
                   edit("Select All", QKeySequence(Qt::CTRL | Qt::Key_A), "selectAll"),
               }},
      MainMenu{"Help",
               {
                   MenuRow{.title = "Check for Updates\u2026",
                           .action = actions.checkForUpdates,
                           .validate = actions.canCheckForUpdates},
                   MenuRow{.title = "About Vesk Launcher", .action = actions.showAbout},
               }},
  };
}

void installMainMenu(QMenuBar& bar, const MainMenuActions& actions) {
  // Without this, a second install would append the menus again.
  bar.clear();
  for (const auto& menu : mainMenus(actions)) fillMenu(*bar.addMenu(QString::fromStdString(menu.title)), menu.rows);
}

void sendToFocusWidget(const char* command) {
  QWidget* focus = QApplication::focusWidget();
  if (!focus) return;
  const QMetaObject* meta = focus->metaObject();
  // The lookup needs a full signature, so "undo" becomes "undo()". A focused widget without such a
  // method, a button for instance, is skipped quietly.
  if (meta->indexOfMethod(QMetaObject::normalizedSignature((std::string(command) + "()").c_str())) < 0) return;
  QMetaObject::invokeMethod(focus, command);
}

}  // namespace vesk
