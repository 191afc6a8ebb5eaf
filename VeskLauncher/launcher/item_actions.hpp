#pragma once
// What performing a launcher result does to the desktop: opening an item, previewing a file,
// its properties, the Trash, "Open With", and the system commands (asking first where they
// destroy or end something). Main thread only. Nothing here waits for a started program;
// what the desktop could not open, and what emptying the Trash left, is said in a desktop
// notification, and nothing else reports back but the answer of a confirmation. Holds no
// state of its own.
#include <string>
#include <vector>

#include "platform/alerts.hpp"
#include "platform/notifications.hpp"
#include "platform/process_launcher.hpp"
#include "platform/workspace.hpp"
#include "search/search_item.hpp"
#include "search/system_command.hpp"

namespace vesk {

// The desktop services the actions use; all of them outlive the actions.
struct ItemActionServices {
  Workspace& workspace;
  ProcessLauncher& processes;
  Alerts& alerts;
  Notifications& notifications;
};

class ItemActions {
 public:
  explicit ItemActions(ItemActionServices services) : services_(services) {}

  // Applications start, settings panes and web searches open their URL, files and folders
  // open in their default application; other kinds, and items missing the path or a
  // well-formed URL they need, do nothing. A failure (no application for the file or the
  // address, among others) is posted as a notification.
  void openItem(const SearchItem& item);
  // What openItem does by kind. An application that does not start also leaves a log line;
  // an address that is not a well-formed URL opens nothing.
  void openApplication(const std::string& path);
  void openURL(const std::string& address);
  void openFile(const std::string& path);
  // The desktop's previewer shows the file; without one it opens in its default application.
  void preview(const std::string& path);
  // The file manager's properties of the item; without a file manager, its folder opens.
  void showProperties(const std::string& path);
  // True when the item went to the Trash; beeps when it could not be moved.
  bool moveToTrash(const std::string& path);
  // `applicationPath` is a desktop entry's file, as "Open With" lists them.
  void open(const std::string& path, const std::string& applicationPath);
  void runSystemCommand(SystemCommand command);
  bool confirmSystemCommand(SystemCommand command);
  // Starts a program with an argument list (no shell) and does not wait for it.
  void runProcess(const std::string& executable, const std::vector<std::string>& arguments);

 private:
  void toggleDarkMode();
  void emptyTrash();
  void report(const std::optional<OpenFailure>& failure);

  ItemActionServices services_;
};

// The confirmation of a system command that asks first: "Restart?", "Vesk Launcher will
// restart now.", then the buttons "Restart" and "Cancel".
AlertText confirmationText(SystemCommand command);

// The notification of what emptying the Trash left: the one item and why, or the first few of
// them, each with why, and how many more.
struct TrashNotice {
  std::string title;
  std::string body;
  bool operator==(const TrashNotice&) const = default;
};
TrashNotice trashNotice(const std::vector<TrashProblem>& problems);

}  // namespace vesk
