// A workflow run through the desktop environment on a real X server: what it copies is on
// the clipboard for other programs to read.
#include <gtest/gtest.h>

#include <regex>

#include <QProcess>

#include "launcher/large_type_window.hpp"
#include "model/app_model.hpp"
#include "platform/expected_key_events.hpp"
#include "platform/qt/qt_clipboard.hpp"
#include "platform/qt/qt_scheduler.hpp"
#include "platform/testing/fake_folder_watcher.hpp"
#include "platform/testing/fake_hot_key_grabber.hpp"
#include "platform/testing/fixed_input_trust.hpp"
#include "platform/testing/recording_notifications.hpp"
#include "platform/testing/recording_workspace.hpp"
#include "platform/x11/x11_active_application.hpp"
#include "platform/x11/x11_key_poster.hpp"
#include "services/workflow_executor.hpp"
#include "support/temp_folder.hpp"
#include "workflows/workflow_templates.hpp"
#include "x_test_client.hpp"

namespace vesk {
namespace {

using namespace std::chrono_literals;
using testing::spinUntil;

// The clipboard, key poster and active application tracker are the real desktop ones, while the
// folder watcher, key grabber, input trust, workspace and notifications are test doubles. The same
// clipboard object goes to the inserter and to the executor, so whatever a workflow copies lands
// on the X selection that xclip reads.
class WorkflowRunX11 : public ::testing::Test {
 protected:
  // Declared ahead of the model, which takes its path: members are built in this order and
  // destroyed in reverse, so the folder outlives the model.
  testing::TempFolder folder;
  QtScheduler scheduler;
  testing::FakeFolderWatcher watcher;
  testing::FixedInputTrust trust;
  AppModel model{AppModelServices{folder.path(), scheduler, watcher, trust}};
  testing::FakeHotKeyGrabber grabber;
  HotKeyCenter hotKeys{grabber, scheduler};
  QtClipboard clipboard;
  ExpectedKeyEvents expected;
  X11KeyPoster keys{expected};
  X11ActiveApplicationTracker tracker;
  TextInserter inserter{TextInserterServices{clipboard, keys, tracker, scheduler, notifications}};
  testing::RecordingWorkspace workspace;
  testing::RecordingNotifications notifications;
  LargeTypeWindow largeType;
  WorkflowExecutor executor{WorkflowExecutorServices{
      model, hotKeys, DesktopWorkflowServices{workspace, clipboard, inserter, notifications, largeType}}};
};

TEST_F(WorkflowRunX11, CopyAUUIDLeavesANewUUIDOnTheClipboard) {
  Workflow example = WorkflowTemplate::copyUUID();
  // Shared with the callback, which keeps its own reference: a run that ends after the wait below
  // has given up still writes to live memory. The optional stays empty until the run reports.
  auto log = std::make_shared<std::optional<WorkflowRunLog>>();
  executor.testRun(example, example.nodes.front().id, "", [log](const WorkflowRunLog& result) { *log = result; });
  ASSERT_TRUE(spinUntil([&] { return log->has_value(); }, 10s));

  // Another program reads it while our event loop serves the clipboard.
  QProcess xclip;
  xclip.start(QStringLiteral("xclip"), {"-o", "-selection", "clipboard"});
  // A blocking wait would stall the event loop that has to answer xclip's request. Should xclip
  // fail to start, its output is empty and the size check fails.
  ASSERT_TRUE(spinUntil([&] { return xclip.state() == QProcess::NotRunning; }));
  const std::string copied = xclip.readAllStandardOutput().toStdString();
  static const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}", std::regex::icase);
  // 8 + 4 + 4 + 4 + 12 hex digits and 4 hyphens make 36, so even a trailing newline would fail
  // here.
  EXPECT_EQ(copied.size(), 36u) << copied;
  EXPECT_TRUE(std::regex_match(copied, uuid)) << copied;
  EXPECT_EQ((*log)->finalQuery, copied);
  EXPECT_EQ(notifications.posted(), (std::vector<std::pair<std::string, std::string>>{{"UUID copied", copied}}));
}

}  // namespace
}  // namespace vesk
