#pragma once
// Opens applications, files, folders and URLs the way the desktop does, and talks to the file
// manager and the Trash. Main thread only; nothing here waits for a launched program, nor for
// the Trash to be emptied.
// The application uses GIO and the file manager's D-Bus service (GioWorkspace); tests use
// RecordingWorkspace.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// Why something could not be opened, as a sentence.
struct OpenFailure {
  std::string message;
  bool operator==(const OpenFailure&) const = default;
};

// An application that can open a file, for "Open With".
struct ApplicationChoice {
  std::string name;  // as the desktop shows it
  std::string path;  // the desktop entry's file
  bool operator==(const ApplicationChoice&) const = default;
};

// Something that emptying the Trash left there, and why.
struct TrashProblem {
  // As the Trash shows it: the item's name there, or a path inside a trashed folder
  // ("photos/2019/a.jpg"); empty where the problem is not one item's.
  std::string name;
  std::string reason;  // a sentence, or the system's words ("Permission denied")
  // Another file system (or a bind mount) is mounted there: emptying the Trash leaves it, and
  // what is mounted, alone on purpose.
  bool mountPoint = false;
  // Where not zero, this stands for that many more problems, counted and not listed (a Trash
  // that left many things names the first); its name and reason are then empty.
  std::size_t unlisted = 0;
  bool operator==(const TrashProblem&) const = default;
};

// A URL whose scheme is this, followed by a desktop-file id, opens that desktop entry: the
// launcher's settings panes are such URLs.
inline constexpr std::string_view kSettingsPaneScheme = "x-apple.systempreferences:";

class Workspace {
 public:
  virtual ~Workspace() = default;

  // The desktop entry at `entryPath` (a ".desktop" file), started without files.
  virtual std::optional<OpenFailure> openApplication(const std::string& entryPath) = 0;
  // A URL in its default application; a settings-pane URL starts its desktop entry.
  virtual std::optional<OpenFailure> openURL(const std::string& url) = 0;
  // A file or folder handed to the application with that desktop-file id ("code.desktop",
  // or "code"), or opened in its default application when no id is given. An id no installed
  // entry has opens nothing and fails.
  virtual std::optional<OpenFailure> openFile(const std::string& path,
                                              const std::optional<std::string>& desktopFileID) = 0;
  // A file handed to the desktop entry at `entryPath`.
  virtual std::optional<OpenFailure> openFileWithApplication(const std::string& path, const std::string& entryPath) = 0;
  // The applications that declare they open this file's type, the default first.
  virtual std::vector<ApplicationChoice> applicationsForFile(const std::string& path) = 0;

  // The file manager shows the item selected (or its properties); without a file manager
  // service the parent folder opens instead. Neither waits for the file manager.
  virtual void reveal(const std::string& path) = 0;
  virtual void showProperties(const std::string& path) = 0;
  // The desktop's previewer shows the file; where none runs, the file opens in its default
  // application. Does not wait for either.
  virtual void preview(const std::string& path) = 0;

  virtual std::optional<OpenFailure> moveToTrash(const std::string& path) = 0;
  // Deletes everything in the Trash, the home folder's first and then each mounted file
  // system's, on a thread of its own; `done` then gets on the main thread what could not be
  // deleted (nothing when everything went), a file system that did not answer among it, unless
  // the workspace is gone by then.
  virtual void emptyTrash(std::function<void(std::vector<TrashProblem>)> done) = 0;
  // Ejects every mount that can be ejected, in the background; reports nothing.
  virtual void ejectAll() = 0;
};

// What the desktop is asked to open for a text a workflow gives as URL: the text when it is
// a well-formed URL, else its percent-encoded form (URL-fragment characters kept) when that
// is one, else nothing.
std::optional<std::string> urlForOpening(std::string_view text);

}  // namespace vesk
