// Script filters in the launcher: the pause that lets quick typing run one script, the
// waiting row, failure and empty rows, reruns, and a real script's process group ended when
// the panel hides.
#include <csignal>
#include <fstream>
#include <future>

#include <QLabel>

#include "app/launcher/controller_fixture.hpp"
#include "support/process_table.hpp"

namespace vesk::testing {
namespace {

using namespace std::chrono_literals;

// Each test types a "repo" query, moves the clock by hand past the typing pause and then runs the
// event loop. Advancing the clock only starts a run: the script answers on a thread of its own, so
// its rows appear after awaitRows or awaitScriptsDone has let the posted output in.
class ScriptFilterTest : public LauncherControllerTest {
 protected:
  ScriptFilterTest() {
    Workflow workflow{"W1", "GitHub search", "", true, {}, {}, {}, false, false};
    // The script's text matters only with realScripts. It ignores SIGTERM, which its sleep
    // inherits, and writes the shell's process id to a file. The closing "true" keeps sleep from
    // being the last command, which bash may otherwise replace itself with.
    nodeID = workflow
                 .addNode(NodeKind::ScriptFilter{"repo", "Repositories", ScriptLanguage::bash,
                                                 "trap '' TERM; echo $$ > pid; sleep 60; true",
                                                 ArgumentRequirement::optional},
                          {0, 0})
                 .id;
    model().workflows.set({workflow});
    scripts->answer = items(R"({"title": "vesk"}, {"title": "vim"})");
  }
  // `list` is the inside of the JSON array and `more` brings its own leading comma: an empty list
  // with `, "rerun": 1` gives {"items": [], "rerun": 1}.
  static ScriptResult items(const std::string& list, const std::string& more = "") {
    return ScriptResult{R"({"items": [)" + list + "]" + more + "}", "", 0, false};
  }
  // Runs the event loop until the rows show what a finished run printed.
  bool awaitRows(const std::function<bool()>& shown) { return runUntil(shown, 5000); }
  // isHidden() tells the label's own state, whether or not its window is on screen.
  std::string countText() {
    QLabel& label = view().countLabel();
    return label.isHidden() ? "(hidden)" : label.text().toStdString();
  }

  std::string nodeID;
};

TEST_F(ScriptFilterTest, QuickKeysRunOneScriptAfterTheLastAndTheWaitingRowShowsOnce) {
  controller().show();
  // The edits come at 0, 50 and 100 ms and the clock stops at 150 ms, so the last key is then only
  // 50 ms old.
  for (const char* text : {"repo ", "repo a", "repo ab"}) {
    setQuery(text);
    scheduler_.advance(50ms);
  }
  EXPECT_EQ(itemTitles(), (std::vector<std::string>{"Running…"}));
  EXPECT_EQ(session().lines().front().asHeader()->title, "Repositories");
  // With no run started this returns at once; a run started too early would be waited for and so
  // show up in asked().
  ASSERT_TRUE(awaitScriptsDone());
  EXPECT_TRUE(scripts->asked().empty()) << "keys 50 ms apart start no script";
  // Now 90 ms have passed since the last key, which is enough for the pause.
  scheduler_.advance(40ms);
  ASSERT_TRUE(awaitRows([&] { return itemTitles().size() == 2; }));
  EXPECT_EQ(scripts->asked(), (std::vector<std::string>{"ab"}));
  EXPECT_EQ(itemTitles(), (std::vector<std::string>{"vesk", "vim"}));
  EXPECT_EQ(countText(), "2 results");
  EXPECT_EQ(scriptFolders.back(), model().workflowDirectory("W1"));

  // The next argument keeps the rows on screen, with the selection, until its output arrives.
  controller().select(indexOf("vim"));
  scripts->answer = items(R"({"title": "vim"}, {"title": "vimrc"})");
  setQuery("repo abc");
  EXPECT_EQ(itemTitles(), (std::vector<std::string>{"vesk", "vim"}));
  scheduler_.advance(90ms);
  ASSERT_TRUE(awaitRows([&] { return itemTitles() == std::vector<std::string>{"vim", "vimrc"}; }));
  EXPECT_EQ(selectedTitle(), "vim");
}

TEST_F(ScriptFilterTest, FailedEmptyAndSilentRuns) {
  struct Case {
    ScriptResult result;
    std::vector<std::string> titles;
    std::string subtitle;
    std::string count;
  };
  const Case cases[] = {
      {ScriptResult{"", "", SIGTERM, true}, {"Script filter failed"}, "Timed out", "1 result"},
      {ScriptResult{"", "oops\n", 1, false}, {"Script filter failed"}, "oops", "1 result"},
      {items(""), {"No results"}, "GitHub search", "(hidden)"},
  };
  controller().show();
  int run = 0;
  for (const Case& c : cases) {
    scripts->answer = c.result;
    // The running number gives each case a query of its own: "repo 0", "repo 1", "repo 2".
    setQuery("repo " + std::to_string(run++));
    scheduler_.advance(90ms);
    // The first two cases share a title, so the title alone would already match the rows left by
    // the run before; the subtitle tells them apart.
    ASSERT_TRUE(awaitRows([&] {
      return itemTitles() == c.titles && controller().selectedRow()->result.item.subtitle == c.subtitle;
    })) << c.subtitle;
    EXPECT_EQ(countText(), c.count) << c.subtitle;
    // The beeps add up over the cases, so only the difference speaks for this row.
    const int beeps = alerts.beeps;
    controller().activate(session().selectedLine(), 0);
    EXPECT_EQ(alerts.beeps, beeps + 1) << "status rows cannot be performed";
    EXPECT_TRUE(controller().isVisible());
  }
}

TEST_F(ScriptFilterTest, ARerunRepeatsWhileShownAndStopsOnHide) {
  scripts->answer = items(R"({"title": "tick"})", R"(, "rerun": 1, "variables": {"from": "output"})");
  controller().show();
  setQuery("repo x");
  scheduler_.advance(90ms);
  ASSERT_TRUE(awaitRows([&] { return itemTitles() == std::vector<std::string>{"tick"}; }));
  EXPECT_EQ(controller().scriptFilterOutputVariables(), (std::map<std::string, std::string>{{"from", "output"}}));
  // The script asked for a rerun after 1 second; the further 90 ms leave room for the typing
  // pause.
  scheduler_.advance(1000ms);
  scheduler_.advance(90ms);
  ASSERT_TRUE(awaitRows([&] { return scripts->asked().size() == 2; }));
  ASSERT_TRUE(awaitScriptsDone());  // the second output is shown and asks for the next run
  controller().hide();
  // Five rerun intervals pass, so a rerun still alive after hiding would have asked again.
  scheduler_.advance(5000ms);
  ASSERT_TRUE(awaitScriptsDone());
  EXPECT_EQ(scripts->asked().size(), 2u);
}

TEST_F(ScriptFilterTest, StaleOutputOfAnEarlierKeystrokeIsDropped) {
  // The slow script answers once the fast one's rows are on screen (or the test has ended).
  std::promise<void> release;
  // The future is shared because std::function needs a callable it can copy. If an ASSERT leaves
  // the test early, the promise's destructor makes the future ready and wait() returns, so the
  // run's thread does not hang.
  scripts->answerFor = [released = release.get_future().share()](const std::string& query) {
    if (query == "slow") released.wait();
    return items(R"({"title": ")" + query + R"("})");
  };
  controller().show();
  setQuery("repo slow");
  scheduler_.advance(90ms);
  // The runner notes a query before it calls answerFor, so this shows the slow script is under way
  // before the next edit.
  ASSERT_TRUE(runUntil([&] { return !scripts->asked().empty(); }, 5000));
  setQuery("repo fast");
  scheduler_.advance(90ms);
  ASSERT_TRUE(awaitRows([&] { return itemTitles() == std::vector<std::string>{"fast"}; }));
  release.set_value();
  // Without this wait the last check could pass merely because the slow output had not arrived
  // yet.
  ASSERT_TRUE(awaitScriptsDone());
  EXPECT_EQ(itemTitles(), (std::vector<std::string>{"fast"}));
}

// The living members of a process group.
int livingMembersOfGroup(int group) {
  int living = 0;
  // A zombie has already ended and only waits to be collected by its parent, so it does not count
  // as living.
  for (const auto& process : processTable())
    if (process.group == group && process.state != "Z") ++living;
  return living;
}

TEST_F(ScriptFilterTest, HidingEndsARealScriptsWholeProcessGroupWithinTheGrace) {
  realScripts = true;
  controller().show();
  setQuery("repo x");
  scheduler_.advance(90ms);
  const auto pidFile = *model().workflowDirectory("W1") / "pid";
  // The shell creates the file before echo writes to it, so existing is not enough: it must also
  // have content.
  ASSERT_TRUE(
      runUntil([&] { return std::filesystem::exists(pidFile) && std::filesystem::file_size(pidFile) > 0; }, 5000));
  int group = 0;
  std::ifstream(pidFile) >> group;
  ASSERT_GT(group, 0);
  // The process id is written before sleep starts, so the second member may take a moment to
  // appear. The shell's id serves as the group's because the script leads its own group.
  ASSERT_TRUE(runUntil([&] { return livingMembersOfGroup(group) == 2; }, 2000)) << "bash and its sleep";
  const auto hidden = std::chrono::steady_clock::now();
  controller().hide();
  ASSERT_TRUE(runUntil([&] { return livingMembersOfGroup(group) == 0; }, 4000));
  // Real processes need the real clock, not the hand-moved one. As the script ignores SIGTERM, the
  // two seconds of grace run out in full, and the limit leaves 1.5 seconds on top.
  EXPECT_LT(std::chrono::steady_clock::now() - hidden, 3500ms) << "SIGKILL follows two seconds after SIGTERM";
  EXPECT_EQ(itemTitles(), (std::vector<std::string>{"Running…"})) << "a cancelled run changes no rows";
}

}  // namespace
}  // namespace vesk::testing
