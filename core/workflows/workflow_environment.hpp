#pragma once
// Everything a workflow run does to the system goes through this interface, so the runner
// itself never touches the desktop. Calls block until the action is done; none reports a
// failure back. Implementations must accept calls from any thread.
#include <optional>
#include <string>

namespace vesk {

class WorkflowEnvironment {
 public:
  virtual ~WorkflowEnvironment() = default;

  virtual void openURL(const std::string& url) = 0;
  // Opens the file, in the application with that desktop-file id when one is given.
  virtual void openFile(const std::string& path, const std::optional<std::string>& appBundleID) = 0;
  // Shows the item selected in the file manager.
  virtual void revealInFinder(const std::string& path) = 0;
  // Puts the text on the clipboard and, when `paste` is set, pastes it into the focused window.
  virtual void copy(const std::string& text, bool paste) = 0;
  virtual void notify(const std::string& title, const std::string& body) = 0;
  virtual void showLargeType(const std::string& text) = 0;
  // The clipboard's text, empty when it holds none.
  virtual std::string clipboardText() = 0;
  // The text selected in the focused window, empty when there is none.
  virtual std::string selectedText() = 0;
};

}  // namespace vesk
