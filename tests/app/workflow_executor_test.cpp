// Workflow runs on their worker threads over a model in a fresh data folder, in-memory
// shortcuts, clipboard and keys, a recording workspace and real scripts.
#include <gtest/gtest.h>

#include <fstream>

#include <QCoreApplication>
#include <QThread>

#include "foundation/path_text.hpp"
#include "launcher/large_type_window.hpp"
#include "model_fixture.hpp"
#include "platform/testing/fake_active_application.hpp"
#include "platform/testing/fake_hot_key_grabber.hpp"
#include "platform/testing/memory_clipboard.hpp"
#include "platform/testing/recording_key_poster.hpp"
#include "platform/testing/recording_notifications.hpp"
#include "platform/testing/recording_workspace.hpp"
#include "services/workflow_executor.hpp"
#include "support/event_loop.hpp"
#include "support/key_names.hpp"

namespace vesk {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::PostedKey;
using testing::ctrlV;
using testing::ctrlC;
using testing::runFor;
using testing::runUntil;
using Posted = std::pair<std::string, std::string>;

// Key code 40 is K: the notice for this shortcut reads “Shift+K”.
const KeyCombo shiftK{40, KeyCombo::Modifiers::shift};
using testing::controlOptionJ;
// Waits in the workflow's folder until the test creates "release" there.
const NodeKind waitForRelease =
    NodeKind::RunScript{ScriptLanguage::bash, "while [ ! -e release ]; do sleep 0.05; done"};
// Starts the runs that need no shortcut. The argument is optional, so a run with an empty query
// starts too, and the node logs “Started” as the first step.
const NodeKind keyword = NodeKind::Keyword{"run", "Run", "", ArgumentRequirement::optional};
// Leaves a file in the workflow's folder, so a test can tell from outside that a run has got as
// far as this node.
const NodeKind markFinished = NodeKind::RunScript{ScriptLanguage::bash, "touch finished"};

// A workflow whose nodes run one after the other, the first being the start node.
Workflow chain(const std::string& id, const std::vector<NodeKind>& kinds) {
  // The id doubles as the name, which is why notices about a run are titled with the id unless a
  // test sets another name.
  Workflow workflow{id, id, "", true, {}, {}, {}, false, false};
  std::string previous;
  for (const NodeKind& kind : kinds) {
    std::string node = workflow.addNode(kind, {0, 0}).id;
    // The first node has nothing before it, so three kinds give two connections, each from the
    // “out” of one node to the next.
    if (!previous.empty()) workflow.connect(previous, "out", node, ConnectionModifier::none);
    previous = node;
  }
  return workflow;
}

// One message per step in the order of the run, so the start node's message comes first and back()
// is what the last node did.
std::vector<std::string> messages(const WorkflowRunLog& log) {
  std::vector<std::string> out;
  for (const auto& step : log.steps) out.push_back(step.message);
  return out;
}

// The executor gets fakes for everything it would do to the desktop, while its threads and scripts
// are real. Tests therefore wait in two ways: runUntil for the work of a thread or script,
// scheduler_.advance for what hangs on the test's clock.
class WorkflowExecutorTest : public testing::ModelTest {
 protected:
  WorkflowExecutorTest() {
    // A known text to begin with, so that a later change of the clipboard, or its return, can be
    // told.
    clipboard.copyFromOutside({{"text/plain", "user text"}});
    applications.setActive(ActiveApplication{7, "org.gnome.TextEditor", "Text Editor", PasteTarget::ordinary});
    // Built in the body, when every member it is handed has been constructed.
    executor = std::make_unique<WorkflowExecutor>(WorkflowExecutorServices{
        model(), hotKeys, DesktopWorkflowServices{workspace, clipboard, inserter, notifications, largeType}});
  }

  // A test run from the workflow's first node; its log, once it arrived on the main thread.
  WorkflowRunLog testRun(const Workflow& workflow, const std::string& query = "") {
    // Shared with the callback instead of captured by reference: if the wait below runs out, a
    // result that comes late still writes to live memory and not to a stack frame that is gone.
    auto log = std::make_shared<std::optional<WorkflowRunLog>>();
    auto onMainThread = std::make_shared<bool>(false);
    // The workflow is passed in directly and need not be in the model, as an unsaved one in the
    // editor would be.
    executor->testRun(workflow, workflow.nodes.front().id, query, [log, onMainThread](const WorkflowRunLog& result) {
      *onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
      *log = result;
    });
    // The result is delivered on the main thread, so its event loop has to run meanwhile. After 10
    // seconds the test counts as failed and the caller gets an empty log.
    EXPECT_TRUE(runUntil([&] { return log->has_value(); }, 10'000));
    EXPECT_TRUE(*onMainThread);
    return log->value_or(WorkflowRunLog{});
  }

  // Returns while the run goes on, and there is no callback for a log: tests follow such a run by
  // its notices, posted keys or files.
  void start(const Workflow& workflow) {
    executor->run(workflow, workflow.nodes.front().id, "", ConnectionModifier::none, {});
  }
  // Where a script of this workflow runs, so a file it touches is found here and a file made here
  // is seen by it.
  fs::path workflowFolder(const std::string& id) const { return folder() / "Workflows" / id; }

  testing::FakeHotKeyGrabber grabber;
  HotKeyCenter hotKeys{grabber, scheduler_};
  testing::RecordingWorkspace workspace;
  testing::MemoryClipboard clipboard;
  testing::RecordingKeyPoster keys;
  testing::FakeActiveApplicationTracker applications;
  TextInserter inserter{TextInserterServices{clipboard, keys, applications, scheduler_, notifications}};
  testing::RecordingNotifications notifications;
  LargeTypeWindow largeType;
  // Declared last, so it is destroyed first, while the services it was given still exist. Tests
  // also reset it themselves to see what a shutdown does.
  std::unique_ptr<WorkflowExecutor> executor;
};

TEST_F(WorkflowExecutorTest, ShortcutsFollowTheEnabledWorkflowsOneRegistrationPerBinding) {
  Workflow shifted = chain("shifted", {NodeKind::Hotkey{shiftK, HotkeyInput::none}, NodeKind::LargeType{"a"}});
  shifted.isEnabled = false;
  Workflow other = chain("other", {NodeKind::Hotkey{controlOptionJ, HotkeyInput::none}, NodeKind::LargeType{"b"}});
  model().workflows.set({shifted, other});
  executor->registerHotkeys();
  // The disabled workflow has used up no id: the first one, 1, went to “other”.
  EXPECT_EQ(grabber.grabs(), (std::map<std::uint32_t, KeyCombo>{{1, controlOptionJ}}));

  // Enabled, it registers too (Shift alone is modifier enough); registering again replaces
  // every registration instead of adding to them.
  model().updateWorkflow("shifted", [](Workflow& workflow) { workflow.isEnabled = true; });
  // Ids are not used again. This call takes 2 and 3 and the next one 4 and 5, so finding just 4
  // and 5 shows that 1 to 3 were given back.
  executor->registerHotkeys();
  executor->registerHotkeys();
  EXPECT_EQ(grabber.grabs(), (std::map<std::uint32_t, KeyCombo>{{4, shiftK}, {5, controlOptionJ}}));
  EXPECT_EQ(executor->hotkeyIDs(), (std::vector<std::uint32_t>{4, 5}));

  // The hotkey center lives on, so the registrations go because the executor gives them up, not
  // because the center ended.
  executor.reset();
  EXPECT_TRUE(grabber.grabs().empty());
}

// A hotkey the system refuses is told once, naming its workflow, and stays in the model's
// refusals until it is registered; one that the launcher or an earlier workflow holds already
// is not a refusal: the workflow's problems name that clash.
TEST_F(WorkflowExecutorTest, AHotkeyTheSystemRefusesIsToldOnceAndAClashIsLeftToTheProblems) {
  const std::string tail = " Choose another in Settings \u203A Workflows.";
  const KeyCombo ctrlK{KeyCode::k, KeyCombo::Modifiers::command};
  // The launcher must hold its shortcut before the workflows register, or “launchers” would take
  // it and there would be no clash to look at.
  ASSERT_TRUE(
      hotKeys.registerHotKey(model().settings->hotkey, {"launcher", "Show"}, [](const HotKeyPress&) {}).has_value());
  // Makes the grabber refuse Shift+K at the moment of asking, unlike the answer further down that
  // comes after the registration.
  grabber.heldElsewhere = {shiftK};
  Workflow held = chain("held", {NodeKind::Hotkey{shiftK, HotkeyInput::none}, NodeKind::LargeType{"a"}});
  held.name = "Held";
  Workflow launchers = chain("launchers", {NodeKind::Hotkey{model().settings->hotkey, HotkeyInput::none}});
  Workflow first = chain("first", {NodeKind::Hotkey{ctrlK, HotkeyInput::none}});
  first.name = "First";
  // Same keys as “first” but later in the list, so “first” gets them. This one must show up
  // neither in the refusals nor in a notice.
  Workflow second = chain("second", {NodeKind::Hotkey{ctrlK, HotkeyInput::none}});
  model().workflows.set({held, launchers, first, second});
  executor->registerHotkeys();
  scheduler_.advance(0ms);
  // No reason comes with this kind of refusal, so the notice speaks of another program. A refusal
  // that has a reason, as below, is told with that reason.
  const RefusedWorkflowHotkey heldRefused{"held", held.nodes[0].id, shiftK, std::nullopt};
  EXPECT_EQ(model().refusedWorkflowHotkeys.get(), std::vector<RefusedWorkflowHotkey>{heldRefused});
  EXPECT_EQ(notifications.posted(),
            (std::vector<Posted>{{"Held", "Hotkey Shift+K does not work: another program uses it." + tail}}));
  // A purpose is named “workflow/”, the workflow's id and a further “/”, so the prefix picks out
  // one workflow's requests.
  for (const auto& [id, purpose] : grabber.purposes())
    EXPECT_FALSE(purpose.name.starts_with("workflow/launchers/")) << "the launcher's shortcut is not even asked for";

  // Registered anew after a change, the same refusal is not told again; once the other program
  // lets go, the shortcut is taken and the refusal gone.
  executor->registerHotkeys();
  EXPECT_EQ(model().refusedWorkflowHotkeys.get(), std::vector<RefusedWorkflowHotkey>{heldRefused});
  grabber.heldElsewhere.clear();
  executor->registerHotkeys();
  EXPECT_TRUE(model().refusedWorkflowHotkeys.get().empty());
  // Still the one notice from the beginning: neither the repeated refusal nor the success
  // afterwards is announced.
  EXPECT_EQ(notifications.posted().size(), 1u);

  // A desktop that binds shortcuts itself answers later; its word stands across registrations
  // until it answers otherwise.
  const auto idOf = [&](const std::string& workflowID) {
    // Every registration hands out new ids, so a purpose counts only while its id is still
    // grabbed. 0 means none was found; the ids seen here start at 1.
    for (const auto& [id, purpose] : grabber.purposes())
      if (purpose.name.starts_with("workflow/" + workflowID + "/") && grabber.grabs().contains(id)) return id;
    return std::uint32_t{0};
  };
  grabber.settle(idOf("first"), DesktopBinding{DesktopBinding::Outcome::refused, {}, "the request was cancelled"});
  scheduler_.advance(0ms);
  const RefusedWorkflowHotkey cancelled{"first", first.nodes[0].id, ctrlK, "the request was cancelled"};
  EXPECT_EQ(model().refusedWorkflowHotkeys.get(), std::vector<RefusedWorkflowHotkey>{cancelled});
  EXPECT_EQ(notifications.posted().back(),
            Posted("First", "The desktop did not bind hotkey Ctrl+K: the request was cancelled." + tail));
  // Gives “first” a new id for which the desktop has said nothing yet, and the earlier refusal has
  // to survive that.
  executor->registerHotkeys();
  EXPECT_EQ(model().refusedWorkflowHotkeys.get(), std::vector<RefusedWorkflowHotkey>{cancelled});
  // The id is looked up again because the registration just above changed it.
  grabber.settle(idOf("first"), DesktopBinding{DesktopBinding::Outcome::bound, "Ctrl+K", {}});
  scheduler_.advance(0ms);
  EXPECT_TRUE(model().refusedWorkflowHotkeys.get().empty());
  // One notice for “held” and one for “first”; being bound in the end adds none.
  EXPECT_EQ(notifications.posted().size(), 2u);
}

TEST_F(WorkflowExecutorTest, AShortcutRunsItsWorkflowWithTheClipboardTextAsQuery) {
  model().workflows.set({chain("clip", {NodeKind::Hotkey{controlOptionJ, HotkeyInput::clipboard},
                                        NodeKind::Notification{"From a shortcut", "[{query}]"}})});
  executor->registerHotkeys();
  // The body puts the query in brackets, so an empty query shows as “[]” and cannot be mistaken
  // for a notice without the text.
  struct Case {
    ClipboardSnapshot content;
    std::string body;
  };
  const Case cases[] = {
      {{{"text/plain", "on the clipboard"}}, "[on the clipboard]"},
      {{{"image/png", "\x89PNG"}}, "[]"},  // no text
      {{}, "[]"},
  };
  std::size_t posted = 0;
  for (const Case& c : cases) {
    clipboard.copyFromOutside(c.content);
    grabber.press(controlOptionJ);
    scheduler_.advance(0ms);
    // The run is on a thread of its own, so each press is waited out before the clipboard changes
    // for the next case.
    ASSERT_TRUE(runUntil([&] { return notifications.posted().size() == posted + 1; }, 10'000));
    EXPECT_EQ(notifications.posted().back(), Posted("From a shortcut", c.body));
    ++posted;
  }

  // The shortcut of a workflow that is gone stays registered until the next registration,
  // and does nothing.
  model().workflows.set({});
  grabber.press(controlOptionJ);
  scheduler_.advance(0ms);
  // That nothing happens cannot be waited for, so a stray run gets 200 ms to show itself.
  runFor(200);
  EXPECT_EQ(notifications.posted().size(), posted);
}

TEST_F(WorkflowExecutorTest, OpeningRevealingAndLargeTypeReachTheDesktop) {
  const std::string home = path::expandingTilde("~");
  Workflow workflow =
      chain("acts", {keyword, NodeKind::OpenURL{"https://example.com/?q={query}"},
                     NodeKind::OpenURL{"https://example.com/a b"}, NodeKind::OpenURL{"\xff"},
                     NodeKind::OpenFile{"~/notes.txt", "org.gnome.TextEditor"}, NodeKind::OpenFile{"/tmp/x y.pdf", ""},
                     NodeKind::RevealInFinder{"/tmp/x y.pdf"}, NodeKind::LargeType{"big {query}"}});
  // In a URL the query is percent-encoded: “&” becomes %26 and the space %20, so “a&b c” stays one
  // value of q and does not begin a second parameter.
  WorkflowRunLog log = testRun(workflow, "a&b c");

  // A text that is no URL is opened in its encoded form when that is one, else not at all.
  EXPECT_EQ(workspace.requests,
            (std::vector<std::string>{"openURL https://example.com/?q=a%26b%20c", "openURL https://example.com/a%20b",
                                      "openFile " + home + "/notes.txt with org.gnome.TextEditor",
                                      "openFile /tmp/x y.pdf", "reveal /tmp/x y.pdf"}));
  // There is no panel until something is shown, and the next line would dereference null without
  // this assertion.
  ASSERT_NE(largeType.panel(), nullptr);
  EXPECT_TRUE(largeType.panel()->isVisible());
  // What failed or opened nothing is logged like the rest.
  EXPECT_EQ(messages(log),
            (std::vector<std::string>{"Started", "Opened https://example.com/?q=a%26b%20c",
                                      "Opened https://example.com/a b", "Opened \xff", "Opened " + home + "/notes.txt",
                                      "Opened /tmp/x y.pdf", "Revealed /tmp/x y.pdf", "Shown in Large Type"}));
}

TEST_F(WorkflowExecutorTest, WhatCannotBeOpenedIsNotified) {
  // Every request fails from here on, so the second node also shows that a failed opening does not
  // end the run.
  workspace.failure = OpenFailure{"No application \u201ccode.desktop\u201d on this computer"};
  testRun(chain("code", {keyword, NodeKind::OpenFile{"/tmp/notes.txt", "code.desktop"},
                         NodeKind::OpenURL{"https://example.com"}}),
          "");
  EXPECT_EQ(workspace.requests,
            (std::vector<std::string>{"openFile /tmp/notes.txt with code.desktop", "openURL https://example.com"}));
  // One notice per failed opening, with the reason as its title, and this in a test run too. A
  // failed script, by contrast, is titled with the workflow's name and gives no notice in a test
  // run.
  EXPECT_EQ(notifications.posted(),
            (std::vector<Posted>{{"No application \u201ccode.desktop\u201d on this computer", ""},
                                 {"No application \u201ccode.desktop\u201d on this computer", ""}}));
}

TEST_F(WorkflowExecutorTest, ACopyReplacesTheClipboardLikeTheUsersOwn) {
  const auto count = clipboard.changeCount();
  const Date quietUntil = clipboard.ignorePasteboardChangesUntil();
  // The false asks for a copy alone; with true the node pastes as well, as the next test does.
  WorkflowRunLog log = testRun(chain("copy", {keyword, NodeKind::CopyToClipboard{"copied {query}", false}}), "x");
  EXPECT_EQ(messages(log).back(), "Copied");
  EXPECT_EQ(clipboard.content(), (ClipboardSnapshot{{"text/plain", "copied x"}}));  // no transient marker
  EXPECT_GT(clipboard.changeCount(), count);
  EXPECT_EQ(clipboard.ignorePasteboardChangesUntil(), quietUntil);  // the history records it
  EXPECT_TRUE(keys.posted.empty());
}

TEST_F(WorkflowExecutorTest, APasteGivesThePreviousClipboardBackOnlyWhenTheSnippetSettingSaysSo) {
  for (bool restore : {true, false}) {
    SCOPED_TRACE(restore);
    // Puts the same text back for each pass, so the second does not depend on what the first left
    // behind.
    clipboard.copyFromOutside({{"text/plain", "user text"}});
    model().settings.modify([&](AppSettings& settings) { settings.snippets.restoreClipboard = restore; });
    keys.posted.clear();
    WorkflowRunLog log = testRun(chain("paste", {keyword, NodeKind::CopyToClipboard{"{query}", true}}), "pasted");
    EXPECT_EQ(messages(log).back(), "Pasted");
    EXPECT_EQ(keys.posted, std::vector<PostedKey>{ctrlV});
    // The restoring hangs on the test's clock. Moving it by the whole delay brings it about at
    // once, and in the pass without it proves that the pasted text stays.
    scheduler_.advance(TextInserter::restoreDelay);
    EXPECT_EQ(clipboard.text(), restore ? "user text" : "pasted");
  }
}

TEST_F(WorkflowExecutorTest, ScriptsStartInTheWorkflowsFolderAndNoneRunWithoutOne) {
  WorkflowRunLog log = testRun(chain("here", {keyword, NodeKind::RunScript{ScriptLanguage::bash, "pwd -P"}}));
  // pwd -P prints the path with symbolic links resolved, so the expected one is made canonical
  // too. The newline that ends the output is not part of the query.
  EXPECT_EQ(log.finalQuery, fs::canonical(workflowFolder("here")).string());

  // An id that cannot be one folder name gets no folder anywhere, and the log says why.
  for (const std::string id : {"../outside", "a/b", ".."}) {
    log = testRun(chain(id, {keyword, NodeKind::RunScript{ScriptLanguage::bash, "touch ran; echo ran"}}));
    // -1 stands for a script that was not started; the empty query below confirms that its echo
    // did not run.
    EXPECT_EQ(messages(log).back(),
              "Exited -1: This workflow's scripts do not run: its id cannot be used as a folder name, so it has no "
              "folder to run them in.")
        << id;
    EXPECT_EQ(log.finalQuery, "");
  }
  // Joined to “Workflows”, “../outside” would have made a folder beside it and “a/b” a folder “a”
  // within it.
  EXPECT_FALSE(exists("outside"));
  EXPECT_FALSE(fs::exists(folder() / "Workflows" / "a"));
}

TEST_F(WorkflowExecutorTest, AFailedStepOfARunWithoutALogOnScreenIsToldInANotification) {
  // Writes to both streams to tell them apart: “partial” from standard output becomes the next
  // query, “went wrong” from standard error goes into the notice.
  const NodeKind failing = NodeKind::RunScript{ScriptLanguage::bash, "echo partial; echo went wrong >&2; exit 2"};
  // The shell kills itself with SIGKILL, signal 9, and prints nothing, hence “Exited 9: ” with
  // nothing after the colon.
  const NodeKind killed = NodeKind::RunScript{ScriptLanguage::bash, "kill -KILL $$"};
  const NodeKind fine = NodeKind::RunScript{ScriptLanguage::bash, "echo fine"};
  const std::string refusal =
      "Exited -1: This workflow's scripts do not run: its id cannot be used as a folder name, so it has no folder to "
      "run them in.";
  struct Case {
    Workflow workflow;
    std::optional<Posted> notice;
  };
  // In “twice” three of the four scripts fail: the first failure is quoted and the other two are
  // counted. That count is known only when the run is over, so the notice comes at its end.
  const Case cases[] = {
      {chain("fails", {keyword, failing, NodeKind::CopyToClipboard{"after {query}", false}}),
       Posted("fails", "Exited 2: went wrong")},
      {chain("killed", {keyword, killed}), Posted("killed", "Exited 9: ")},
      {chain("twice", {keyword, failing, fine, failing, killed}),
       Posted("twice", "Exited 2: went wrong\n2 more steps failed.")},
      {chain("a/b", {keyword, fine}), Posted("a/b", refusal)},
      {chain("fine", {keyword, fine, markFinished}), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.workflow.id);
    const std::size_t before = notifications.posted().size();
    start(c.workflow);
    if (c.notice) {
      ASSERT_TRUE(runUntil([&] { return notifications.posted().size() > before; }, 10'000));
      // A second notice would need a moment to arrive; without this pause the count below could be
      // checked too early.
      runFor(50);
      EXPECT_EQ(notifications.posted().size(), before + 1);
      EXPECT_EQ(notifications.posted().back(), *c.notice);
    } else {
      // A run without failures gives no notice to wait for, so the file from its last node marks
      // the end.
      ASSERT_TRUE(runUntil([&] { return fs::exists(workflowFolder("fine") / "finished"); }, 10'000));
      runFor(50);
      EXPECT_EQ(notifications.posted().size(), before);
    }
  }
  // The run went on past the failed step, with the script's output as its query.
  EXPECT_EQ(clipboard.text(), "after partial");

  // The editor's test run shows its log instead.
  const std::size_t before = notifications.posted().size();
  WorkflowRunLog log = testRun(chain("tested", {keyword, failing}));
  EXPECT_TRUE(log.steps.back().failed);
  runFor(50);
  EXPECT_EQ(notifications.posted().size(), before);
}

TEST_F(WorkflowExecutorTest, ARunWaitingForItsScriptHoldsUpNoOtherRun) {
  Workflow slow = chain("slow", {keyword, waitForRelease, NodeKind::Notification{"slow", ""}});
  Workflow quick = chain("quick", {keyword, NodeKind::Notification{"quick", ""}});
  // Started first on purpose: if runs took turns, “quick” would be stuck behind a script that
  // waits for a file not made yet.
  start(slow);
  start(quick);
  ASSERT_TRUE(runUntil([&] { return !notifications.posted().empty(); }, 10'000));
  EXPECT_EQ(notifications.posted(), (std::vector<Posted>{{"quick", ""}}));

  // Opening the stream creates the file, and an empty one is enough, as the script asks only
  // whether it exists.
  std::ofstream(workflowFolder("slow") / "release").close();
  ASSERT_TRUE(runUntil([&] { return notifications.posted().size() == 2; }, 10'000));
  EXPECT_EQ(notifications.posted().back(), Posted("slow", ""));
}

TEST_F(WorkflowExecutorTest, ShuttingDownWithRunsInFlightWaitsForNoneAndTheyActOnNothingAfterwards) {
  // One run waits for its script, the other for the selection that the main thread reads:
  // the Ctrl+C went out, and the clipboard is looked at only when the clock moves.
  Workflow scripted = chain("scripted", {keyword, waitForRelease, NodeKind::CopyToClipboard{"too late", false},
                                         NodeKind::Notification{"too late", ""}, markFinished});
  Workflow selecting = chain("selecting", {NodeKind::Hotkey{controlOptionJ, HotkeyInput::selectedText},
                                           NodeKind::LargeType{"too late"}, markFinished});
  start(scripted);
  start(selecting);
  // The Ctrl+C shows that the second run has reached the point where it waits for the selection.
  ASSERT_TRUE(runUntil([&] { return keys.posted == std::vector<PostedKey>{ctrlC}; }, 10'000));

  // The script's “release” is made further down, so a destructor that waited for the runs would
  // hang here.
  executor.reset();
  scheduler_.advance(TextInserter::copyWait);  // the selection arrives after all
  // Counted after the clock has moved, so that what follows shows only changes made once the
  // script is released.
  const auto count = clipboard.changeCount();
  std::ofstream(workflowFolder("scripted") / "release").close();
  // Both runs go on to their last node without the executor. The two files prove that they passed
  // the copy, the notice and the Large Type in between, so the checks below are not merely early.
  ASSERT_TRUE(runUntil(
      [&] {
        return fs::exists(workflowFolder("scripted") / "finished") &&
               fs::exists(workflowFolder("selecting") / "finished");
      },
      10'000));
  // Lets anything the runs still sent to the main thread arrive before the checks.
  runFor(50);
  EXPECT_EQ(clipboard.changeCount(), count);
  EXPECT_TRUE(notifications.posted().empty());
  EXPECT_EQ(largeType.panel(), nullptr);
}

}  // namespace
}  // namespace vesk
