#pragma once
// The menu bar of the settings window, as a Linux application has it: File (close the
// window, quit), Edit (sent to the widget with the keyboard focus) and Help (updates, about).
// mainMenus() is pure; installMainMenu fills a window's menu bar. Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "app/menu_row.hpp"

class QMenuBar;

namespace vesk {

struct MainMenuActions {
  std::function<void()> closeWindow;
  std::function<void()> quit;
  // Runs an editing command ("undo", "redo", "cut", "copy", "paste", "selectAll") on the
  // widget with the keyboard focus.
  std::function<void(const char* command)> edit;
  std::function<void()> checkForUpdates;
  std::function<bool()> canCheckForUpdates;
  std::function<void()> showAbout;
};

struct MainMenu {
  std::string title;
  std::vector<MenuRow> rows;
};

std::vector<MainMenu> mainMenus(const MainMenuActions& actions);

void installMainMenu(QMenuBar& bar, const MainMenuActions& actions);

// The editing command on the focused widget, when it has one of that name (a text field).
void sendToFocusWidget(const char* command);

}  // namespace vesk
