#include "launcher/item_actions.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include <QString>
#include <QtGlobal>

#include "platform/testing/fake_scheduler.hpp"
#include "platform/testing/recording_notifications.hpp"
#include "platform/testing/recording_process_launcher.hpp"
#include "platform/testing/recording_workspace.hpp"
#include "platform/testing/scripted_alerts.hpp"
#include "support/search_items.hpp"

namespace vesk {
namespace {

using namespace std::chrono_literals;
using testing::RecordingProcessLauncher;
using Lines = std::vector<RecordingProcessLauncher::CommandLine>;
using Strings = std::vector<std::string>;

class ItemActionsTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so the scheduler has to precede processes, and all
  // four services have to precede actions, which is constructed from them.
  testing::FakeScheduler scheduler;
  testing::RecordingWorkspace workspace;
  RecordingProcessLauncher processes{scheduler};
  testing::ScriptedAlerts alerts;
  testing::RecordingNotifications notifications;
  ItemActions actions{ItemActionServices{workspace, processes, alerts, notifications}};
};

using testing::item;

// An empty request list means the item is ignored. A system setting opens its argument even though
// it also has a path, and a folder goes through the same openFile request as a file. A web address
// with %20 is passed on unchanged, while one with a raw space is dropped. Workflow and calculator
// items open nothing even when they carry both a path and a valid address.
TEST_F(ItemActionsTest, OpenItemByKind) {
  struct Case {
    SearchItem item;
    Strings requests;
  };
  const Case cases[] = {
      {item(ItemKind::application, "/apps/gedit.desktop", {}), {"openApplication /apps/gedit.desktop"}},
      {item(ItemKind::application, {}, "gedit"), {}},
      {item(ItemKind::systemSetting, "/apps/pane.desktop", "x-apple.systempreferences:pane.desktop"),
       {"openURL x-apple.systempreferences:pane.desktop"}},
      {item(ItemKind::systemSetting, {}, "not a url"), {}},
      {item(ItemKind::file, "/home/ann/a b.txt", {}), {"openFile /home/ann/a b.txt"}},
      {item(ItemKind::folder, "/home/ann", {}), {"openFile /home/ann"}},
      {item(ItemKind::folder, {}, {}), {}},
      {item(ItemKind::webSearch, {}, "https://example.com/?q=a%20b"), {"openURL https://example.com/?q=a%20b"}},
      {item(ItemKind::webSearch, {}, "https://example.com/?q=a b"), {}},
      {item(ItemKind::workflow, "/p", "https://example.com"), {}},
      {item(ItemKind::calculator, "/p", "https://example.com"), {}},
  };
  for (const Case& c : cases) {
    workspace.requests.clear();
    actions.openItem(c.item);
    // Names the failing case by its path and argument, with "-" for one that is absent.
    EXPECT_EQ(workspace.requests, c.requests) << c.item.path.value_or("-") << " " << c.item.argument.value_or("-");
  }
}

// Kept at namespace scope because qInstallMessageHandler takes a plain function pointer, so the
// handler cannot capture a local list.
std::vector<std::string> logged;
void keepMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
  logged.push_back(message.toStdString());
}

// Said once, as a notice (which standard error gets too), and no other log line.
TEST_F(ItemActionsTest, AnApplicationThatDoesNotStartIsSaidOnce) {
  workspace.failure = OpenFailure{"/apps/gone.desktop is not an application that can be started."};
  logged.clear();
  // The earlier handler is put back straight after the call, so that messages from later tests do
  // not end up in logged.
  QtMessageHandler previous = qInstallMessageHandler(keepMessage);
  actions.openItem(item(ItemKind::application, "/apps/gone.desktop", {}));
  qInstallMessageHandler(previous);
  EXPECT_EQ(logged, Strings{});
  using Notice = std::pair<std::string, std::string>;
  // The failure text becomes the first string of the notice unchanged, and the second stays empty.
  EXPECT_EQ(notifications.posted(),
            std::vector<Notice>{Notice("/apps/gone.desktop is not an application that can be started.", "")});
}

TEST_F(ItemActionsTest, WhatTheDesktopCouldNotOpenIsPostedAsANotification) {
  using Posted = std::vector<std::pair<std::string, std::string>>;
  // Four ways to open something: by address, by file, as an application, and a file with a chosen
  // application. Each runs once successfully and once with a failure, so eight calls must yield
  // four notices.
  const std::function<void()> opens[] = {
      [&] { actions.openItem(item(ItemKind::webSearch, {}, "https://example.com/?q=a")); },
      [&] { actions.openItem(item(ItemKind::file, "/home/ann/notes.txt", {})); },
      [&] { actions.openItem(item(ItemKind::application, "/apps/gone.desktop", {})); },
      [&] { actions.open("/home/ann/notes.txt", "/apps/gone.desktop"); },
  };
  for (const auto& open : opens) {
    // Reset on every round, so that the failure set for the previous action cannot spill into this
    // one's successful call.
    workspace.failure = std::nullopt;
    open();
    workspace.failure = OpenFailure{"No application can open \u201cnotes.txt\u201d."};
    open();
  }
  const std::pair<std::string, std::string> notice{"No application can open \u201cnotes.txt\u201d.", ""};
  EXPECT_EQ(notifications.posted(), Posted(std::size(opens), notice)) << "one for each failure, none otherwise";
}

// Quotes, spaces and $(x) must arrive exactly as given. The empty process list shows that these
// paths are not put on a command line. The second argument of open names the application and is
// recorded after "with".
TEST_F(ItemActionsTest, FileActionsGoToTheWorkspace) {
  actions.preview("/a/\"b\" $(x).pdf");
  actions.showProperties("/a/\"b\" $(x).pdf");
  actions.open("/a/c.txt", "/usr/share/applications/gedit.desktop");
  EXPECT_EQ(workspace.requests, (Strings{"preview /a/\"b\" $(x).pdf", "showProperties /a/\"b\" $(x).pdf",
                                         "openFile /a/c.txt with /usr/share/applications/gedit.desktop"}));
  EXPECT_TRUE(processes.started.empty());
}

// The result of moveToTrash reports success, and the beep count goes from 0 to 1 only on the
// failed move. Both attempts are recorded, so a failure still means the workspace was asked.
TEST_F(ItemActionsTest, MovingToTheTrashBeepsOnlyWhenItFails) {
  EXPECT_TRUE(actions.moveToTrash("/a/here"));
  EXPECT_EQ(alerts.beeps, 0);
  workspace.failure = OpenFailure{"gone"};
  EXPECT_FALSE(actions.moveToTrash("/a/gone"));
  EXPECT_EQ(alerts.beeps, 1);
  EXPECT_EQ(workspace.requests, (Strings{"moveToTrash /a/here", "moveToTrash /a/gone"}));
}

// A single problem with a name gets a notice of its own. Several problems, or one without a name,
// share the general title, with the details in the second string.
TEST_F(ItemActionsTest, WhatEmptyingTheTrashLeftIsSaidAndAnEmptiedTrashSaysNothing) {
  using Problems = std::vector<TrashProblem>;
  using Posted = std::vector<std::pair<std::string, std::string>>;
  const std::string unread = "The Trash in /media/ann/USB/.Trash-1000/files could not be read: Permission denied";
  // At most five problems are spelled out: with seven, files 1 to 5 are listed and 7 − 5 gives
  // "and 2 more".
  Problems seven;
  for (int i = 1; i <= 7; ++i) seven.push_back({"file " + std::to_string(i), "Permission denied"});
  // A trash folder that left more than it lists counts the rest, and so does the notice.
  Problems counted = seven;
  // This entry has no name and only carries a count. It is not itself counted as a problem: 7 − 5
  // + 40 gives "and 42 more", not 43.
  counted.push_back({.unlisted = 40});
  struct Case {
    const char* what;
    Problems problems;
    Posted told;
  };
  // The third value of the mount case, true, selects the "was left in the Trash" wording instead
  // of "could not be deleted".
  const Case cases[] = {
      {"everything deleted", {}, {}},
      {"one item",
       {{"photos/a.jpg", "Permission denied"}},
       {{"\u201cphotos/a.jpg\u201d could not be deleted from the Trash", "Permission denied"}}},
      {"a mount left alone",
       {{"project/share", "Another file system is mounted there", true}},
       {{"\u201cproject/share\u201d was left in the Trash", "Another file system is mounted there"}}},
      {"a Trash that could not be read", {{"", unread}}, {{"The Trash could not be emptied completely", unread}}},
      {"more than are listed",
       seven,
       {{"The Trash could not be emptied completely",
         "\u201cfile 1\u201d: Permission denied\n\u201cfile 2\u201d: Permission denied\n\u201cfile 3\u201d: Permission "
         "denied\n\u201cfile 4\u201d: Permission denied\n\u201cfile 5\u201d: Permission denied\nand 2 more"}}},
      {"more than a trash folder lists",
       counted,
       {{"The Trash could not be emptied completely",
         "\u201cfile 1\u201d: Permission denied\n\u201cfile 2\u201d: Permission denied\n\u201cfile 3\u201d: Permission "
         "denied\n\u201cfile 4\u201d: Permission denied\n\u201cfile 5\u201d: Permission denied\nand 42 more"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    notifications.clear();
    workspace.trashProblems = c.problems;
    // Emptying asks for confirmation first. The scripted alerts agree unless a test sets answer to
    // false, so the command goes through here.
    actions.runSystemCommand(SystemCommand::emptyTrash);
    EXPECT_EQ(notifications.posted(), c.told);
  }
}

// The session id holds a semicolon and spaces on purpose: it must reach loginctl as one argument,
// neither split nor run by a shell. Emptying the trash and ejecting start no process and go to the
// workspace instead.
TEST_F(ItemActionsTest, SystemCommandsRunAsArgumentLists) {
  ::setenv("XDG_SESSION_ID", "c2; rm -rf ~", 1);
  struct Case {
    SystemCommand command;
    Lines started;
    Strings workspace;
  };
  const Case cases[] = {
      {SystemCommand::lock, {{"loginctl", "lock-session"}}, {}},
      {SystemCommand::sleep, {{"systemctl", "suspend"}}, {}},
      {SystemCommand::sleepDisplays, {{"xset", "dpms", "force", "off"}}, {}},
      {SystemCommand::screenSaver, {{"xdg-screensaver", "activate"}}, {}},
      {SystemCommand::emptyTrash, {}, {"emptyTrash"}},
      {SystemCommand::logOut, {{"loginctl", "terminate-session", "c2; rm -rf ~"}}, {}},
      {SystemCommand::restart, {{"systemctl", "reboot"}}, {}},
      {SystemCommand::shutDown, {{"systemctl", "poweroff"}}, {}},
      {SystemCommand::ejectAll, {}, {"ejectAll"}},
  };
  for (const Case& c : cases) {
    processes.started.clear();
    workspace.requests.clear();
    alerts.shown.clear();
    actions.runSystemCommand(c.command);
    EXPECT_EQ(processes.started, c.started) << rawValue(c.command);
    EXPECT_EQ(workspace.requests, c.workspace) << rawValue(c.command);
    // The expected count comes from needsConfirmation itself, so this checks that runSystemCommand
    // agrees with that function. The next test fixes which commands ask.
    EXPECT_EQ(alerts.shown.size(), needsConfirmation(c.command) ? 1u : 0u) << rawValue(c.command);
  }
  ::unsetenv("XDG_SESSION_ID");
}

TEST_F(ItemActionsTest, ConfirmationAsksWithTheCommandsTitleAndCancelRunsNothing) {
  alerts.answer = false;
  // A session id is set so that log out has something to end. Without it, log out would start
  // nothing anyway and the empty process list would not prove that cancelling worked.
  for (SystemCommand command :
       {SystemCommand::emptyTrash, SystemCommand::logOut, SystemCommand::restart, SystemCommand::shutDown}) {
    ::setenv("XDG_SESSION_ID", "3", 1);
    actions.runSystemCommand(command);
  }
  EXPECT_TRUE(processes.started.empty());
  EXPECT_TRUE(workspace.requests.empty());
  // Asserted rather than expected, because the checks below index into the list. Alerts follow the
  // loop's order: 0 is empty trash, 2 restart, 3 shut down.
  ASSERT_EQ(alerts.shown.size(), 4u);
  EXPECT_EQ(alerts.shown[0], (testing::ScriptedAlerts::Shown{{"Empty Trash?", "Vesk Launcher will empty trash now."},
                                                             {"Empty Trash", "Cancel"}}));
  EXPECT_EQ(alerts.shown[2],
            (testing::ScriptedAlerts::Shown{{"Restart?", "Vesk Launcher will restart now."}, {"Restart", "Cancel"}}));
  EXPECT_EQ(alerts.shown[3].text.informative, "Vesk Launcher will shut down now.");

  // The same command with the opposite answer shows that it was the cancel that held it back.
  alerts.answer = true;
  actions.runSystemCommand(SystemCommand::restart);
  EXPECT_EQ(processes.started, (Lines{{"systemctl", "reboot"}}));
  ::unsetenv("XDG_SESSION_ID");
}

// The question is still asked once and answered with yes, but with no session id there is nothing
// to pass to loginctl, so no process starts.
TEST_F(ItemActionsTest, LogOutWithoutASessionRunsNothing) {
  ::unsetenv("XDG_SESSION_ID");
  actions.runSystemCommand(SystemCommand::logOut);
  EXPECT_EQ(alerts.shown.size(), 1u);
  EXPECT_TRUE(processes.started.empty());
}

// Toggling takes two steps: a process reads the scheme, and its output decides whether a second
// one writes. Only 'prefer-dark' leads to "default"; other successful answers lead to
// "prefer-dark". The output comes with quotes and a line break, which must not upset the
// comparison. A failed read writes nothing.
TEST_F(ItemActionsTest, DarkModeReadsTheSchemeThenSetsTheOther) {
  const Strings get{"gsettings", "get", "org.gnome.desktop.interface", "color-scheme"};
  struct Case {
    std::optional<ProcessOutput> answer;  // none: the program could not start
    std::optional<std::string> setTo;
  };
  const Case cases[] = {
      {ProcessOutput{true, 0, "'prefer-dark'\n"}, "default"},
      {ProcessOutput{true, 0, "'default'\n"}, "prefer-dark"},
      {ProcessOutput{true, 0, "'prefer-light'\n"}, "prefer-dark"},
      {ProcessOutput{true, 1, "No such schema\n"}, std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    processes.started.clear();
    processes.outputs.clear();
    // Leaving the entry out is how a case says that the program could not start.
    if (c.answer) processes.outputs[get] = *c.answer;
    actions.runSystemCommand(SystemCommand::toggleDarkMode);
    EXPECT_EQ(processes.started, Lines{get}) << "the setting is written only after it was read";
    // The output is delivered through the fake scheduler, so nothing beyond the read can happen
    // until time is advanced, even by zero.
    scheduler.advance(0ms);
    Lines expected{get};
    if (c.setTo) expected.push_back({"gsettings", "set", "org.gnome.desktop.interface", "color-scheme", *c.setTo});
    EXPECT_EQ(processes.started, expected);
  }
  EXPECT_TRUE(alerts.shown.empty());
}

}  // namespace
}  // namespace vesk
