#pragma once
// What workflow runs do to the desktop: open through the workspace, copy and paste through
// the clipboard and the text inserter, notify, and show large type. Called only from the
// worker threads of runs, never from the main thread: every operation but notify() is
// carried out on the main thread while the worker waits, notify() on the worker itself.
// Once the shared calls are closed, every operation does nothing and the reads give "".
#include <functional>
#include <memory>

#include "platform/clipboard.hpp"
#include "platform/notifications.hpp"
#include "platform/workspace.hpp"
#include "services/large_type_display.hpp"
#include "services/main_thread_calls.hpp"
#include "services/text_inserter.hpp"
#include "workflows/workflow_environment.hpp"

namespace vesk {

// The services the environment acts through; they stay until its calls are closed.
struct DesktopWorkflowServices {
  Workspace& workspace;
  Clipboard& clipboard;
  TextInserter& textInserter;
  Notifications& notifications;
  LargeTypeDisplay& largeType;
};

class DesktopWorkflowEnvironment final : public WorkflowEnvironment {
 public:
  DesktopWorkflowEnvironment(DesktopWorkflowServices services, std::shared_ptr<MainThreadCalls> calls);

  // Asked on the main thread at each paste: whether the previous clipboard comes back after it.
  std::function<bool()> restoreClipboard = [] { return true; };

  void openURL(const std::string& url) override;
  void openFile(const std::string& path, const std::optional<std::string>& appBundleID) override;
  void revealInFinder(const std::string& path) override;
  // Without paste the text replaces the clipboard like a copy of the user's own, which the
  // clipboard history records; with paste it goes through the text inserter.
  void copy(const std::string& text, bool paste) override;
  void notify(const std::string& title, const std::string& body) override;
  void showLargeType(const std::string& text) override;
  std::string clipboardText() override;
  std::string selectedText() override;

 private:
  // Runs `work` on the main thread and waits for it.
  void onMainThread(std::function<void()> work);
  // What could not be opened is notified: the desktop says nothing of its own.
  void report(const std::optional<OpenFailure>& failure);

  DesktopWorkflowServices services_;
  std::shared_ptr<MainThreadCalls> calls_;
};

}  // namespace vesk
