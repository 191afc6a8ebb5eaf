// The review queue: which items wait and in what order, Approve and Delete against the
// model (also for ids that occur twice), the two-line subtitle, and the way an approval
// reaches snippets.json.
#include <QApplication>
#include <QTest>

#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/settings/settings_fixture.hpp"
#include "platform/qt/qt_folder_watcher.hpp"
#include "platform/qt/qt_scheduler.hpp"
#include "settings/panes/agents/limited_lines_label.hpp"
#include "settings/panes/agents/review_queue_group.hpp"
#include "settings/panes/agents/review_row_view.hpp"
#include "support/event_loop.hpp"
#include "ui/buttons.hpp"
#include "ui/token_label.hpp"

namespace vesk::testing {
namespace {

// Follows items that wait for approval from the lists in the model to the rows on screen and back.
// The builders make such items, and the first tests run the ReviewQueue functions on plain lists.
// The fixture then clicks the rows of a ReviewQueueGroup over the shared model, where each change
// renews the rows, and the last test does the same over files in a real data folder. Rows refer to
// their items by id alone, which is why ids that occur twice get tests of their own.
Workflow workflow(const std::string& id, bool pending) {
  Workflow made;
  made.id = id;
  made.name = "Workflow " + id;
  made.isEnabled = !pending;
  made.createdByAgent = pending;
  made.pendingReview = pending;
  return made;
}

// One flag sets three fields: a waiting snippet is off, made by an agent and marked for review. A
// test that needs another mix changes the field afterwards.
Snippet snippet(const std::string& id, bool pending, const std::string& content = "text") {
  Snippet made;
  made.id = id;
  made.name = "Snippet " + id;
  made.content = content;
  made.isEnabled = !pending;
  made.createdByAgent = pending;
  made.pendingReview = pending;
  return made;
}

// The collection's own switch is separate from those of its snippets, so a waiting snippet can sit
// in a collection that is off.
SnippetCollection collection(const std::string& id, std::vector<Snippet> snippets, bool enabled = true) {
  SnippetCollection made;
  made.id = id;
  made.isEnabled = enabled;
  made.snippets = std::move(snippets);
  return made;
}

TEST(ReviewQueue, RowsListMarkedWorkflowsFirstThenMarkedSnippetsInCollectionOrder) {
  // Already enabled and still expected in the list: the review mark alone decides, not whether the
  // item is on.
  Workflow enabledButMarked = workflow("w3", true);
  enabledButMarked.isEnabled = true;
  const std::vector<Workflow> workflows = {workflow("w1", true), workflow("w2", false), enabledButMarked};
  // Marked but not made by an agent, and listed all the same, since the origin plays no part.
  Snippet byUser = snippet("s4", true);
  byUser.createdByAgent = false;
  // The first collection is off and its marked snippet still waits; the empty one adds nothing and
  // does not disturb the order.
  const std::vector<SnippetCollection> collections = {
      collection("c1", {snippet("s1", false), snippet("s2", true)}, false),
      collection("c2", {}),
      collection("c3", {byUser, snippet("s5", true, "line one\nline two\n{clipboard}")}),
  };
  const std::vector<ReviewRow> rows = ReviewQueue::rows(workflows, collections);
  const std::string workflowLine = "Workflow \u00b7 open Workflows to inspect its nodes";
  // Every workflow gets the same fixed second line, while a snippet shows its raw content, with
  // its line breaks kept and {clipboard} not filled in.
  const std::vector<ReviewRow> expected = {
      {ReviewRow::Kind::workflow, "w1", "Workflow w1", workflowLine},
      {ReviewRow::Kind::workflow, "w3", "Workflow w3", workflowLine},
      {ReviewRow::Kind::snippet, "s2", "Snippet s2", "text"},
      {ReviewRow::Kind::snippet, "s4", "Snippet s4", "text"},
      {ReviewRow::Kind::snippet, "s5", "Snippet s5", "line one\nline two\n{clipboard}"},
  };
  EXPECT_EQ(rows, expected);
  EXPECT_TRUE(ReviewQueue::rows(workflows, {}).size() == 2) << "workflows alone";
  EXPECT_TRUE(ReviewQueue::rows({}, {collection("c", {snippet("s", false)})}).empty());
  EXPECT_EQ(reviewGroupTitle(0), "Waiting for review (0)");
  // The count is written without a thousands separator.
  EXPECT_EQ(reviewGroupTitle(12345), "Waiting for review (12345)");
}

TEST(ReviewQueue, DeleteRemovesEveryItemWithTheIdAndKeepsEmptyCollections) {
  // The id "a" stands on a marked and on an unmarked workflow; deleting goes by the id alone, so
  // both go and "b" is left.
  const std::vector<Workflow> workflows = {workflow("a", true), workflow("b", true), workflow("a", false)};
  const auto keptWorkflows = ReviewQueue::withoutWorkflow(workflows, "a");
  // The result is an optional, so it has to hold a list before the next line reads it.
  ASSERT_TRUE(keptWorkflows);
  EXPECT_EQ(ids(*keptWorkflows), std::vector<std::string>{"b"});
  // An id that is not there gives no list at all rather than an unchanged copy, so a caller can
  // tell that there is nothing to store.
  EXPECT_FALSE(ReviewQueue::withoutWorkflow(workflows, "gone"));

  const std::vector<SnippetCollection> collections = {
      collection("c1", {snippet("x", true)}),
      collection("c2", {snippet("y", false), snippet("x", false), snippet("z", true)}),
  };
  const auto kept = ReviewQueue::withoutSnippet(collections, "x");
  ASSERT_TRUE(kept);
  ASSERT_EQ(ids(*kept), (std::vector<std::string>{"c1", "c2"})) << "the emptied collection stays";
  EXPECT_TRUE((*kept)[0].snippets.empty());
  EXPECT_EQ(ids((*kept)[1].snippets), (std::vector<std::string>{"y", "z"}));
  EXPECT_FALSE(ReviewQueue::withoutSnippet(collections, "gone"));
}

TEST(ReviewQueue, ASubtitleShowsAtMostTwoLinesCutAtTheEnd) {
  const QFont font = QApplication::font();
  const QFontMetrics metrics(font);
  const QString ellipsis = QString::fromUtf8("\u2026");
  struct Case {
    QString text;
    QStringList lines;
  };
  // With 400 pixels these short texts are cut by their line breaks only. "\r\n" counts as one
  // break, a third line turns into an ellipsis on the second, and an empty text still gives one
  // empty line.
  const Case cases[] = {
      {"one line", {"one line"}},
      {"first\nsecond", {"first", "second"}},
      {"first\r\nsecond\nthird", {"first", "second" + ellipsis}},
      {"", {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(limitedLines(c.text, font, 400, 2), c.lines) << c.text.toStdString();

  // One long line wraps onto two, the second cut to fit.
  const QString words = QString("word ").repeated(60);
  const QStringList wrapped = limitedLines(words, font, 200, 2);
  ASSERT_EQ(wrapped.size(), 2);
  EXPECT_TRUE(wrapped[1].endsWith(ellipsis));
  // Measured with the ellipsis included, so the second line has to give up letters to make room
  // for it.
  for (const QString& line : wrapped) EXPECT_LE(metrics.horizontalAdvance(line), 200) << line.toStdString();
}

class ReviewQueueGroupTest : public SettingsTest {
 protected:
  // The group is shown because isVisible() is false for every child of a hidden widget.
  std::unique_ptr<ReviewQueueGroup> showGroup() {
    auto group = std::make_unique<ReviewQueueGroup>(model(), symbols_);
    group->resize(700, 600);
    group->show();
    QApplication::processEvents();
    return group;
  }

  static std::vector<std::string> rowIDs(const ReviewQueueGroup& group) {
    std::vector<std::string> out;
    for (ReviewRowView* row : group.rows()) out.push_back(row->itemID());
    return out;
  }

  // Gives the first row with the id, so the test of repeated ids picks its rows by index instead.
  // ASSERT macros work only in functions that return nothing, hence the recorded failure and the
  // null pointer.
  ReviewRowView* row(const ReviewQueueGroup& group, const std::string& id) {
    for (ReviewRowView* row : group.rows())
      if (row->itemID() == id) return row;
    ADD_FAILURE() << "no row " << id;
    return nullptr;
  }

  // Events run after the click, so that the renewed rows are laid out before a test looks at them.
  void click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
  }

  // The rows stand in the card from top to bottom in the order given, and only they show.
  void expectShownInOrder(const ReviewQueueGroup& group) {
    // Starts at -1 so that a first row at 0 passes, while two rows at the same height fail.
    int top = -1;
    for (ReviewRowView* row : group.rows()) {
      EXPECT_TRUE(row->isVisible()) << row->itemID();
      const int y = row->mapTo(&group, QPoint(0, 0)).y();
      EXPECT_GT(y, top) << row->itemID();
      top = y;
    }
  }
};

TEST_F(ReviewQueueGroupTest, ApproveAndDeleteEmptyTheQueueRowByRow) {
  // The third workflow is not marked: it is missing from the count of 3 and must survive all the
  // clicks below.
  model().workflows.set({workflow("w1", true), workflow("w2", true), workflow("w3", false)});
  model().snippetCollections.set({collection("off", {snippet("s1", true)}, false)});
  auto group = showGroup();
  EXPECT_EQ(group->title()->text(), "Waiting for review (3)");
  EXPECT_EQ(rowIDs(*group), (std::vector<std::string>{"w1", "w2", "s1"}));
  EXPECT_FALSE(group->emptyLine()->isVisible());
  expectShownInOrder(*group);
  EXPECT_EQ(group->rows()[2]->title()->text(), "Snippet s1");
  EXPECT_EQ(group->rows()[0]->approveButton()->text(), "Approve");
  EXPECT_EQ(group->rows()[0]->deleteButton()->text(), "Delete");

  // Rows are looked up again for each click, because a change in the model replaces them and an
  // old pointer would lead to a row on its way out.
  click(row(*group, "s1")->approveButton());
  const Snippet& approved = model().snippetCollections->at(0).snippets.at(0);
  EXPECT_TRUE(approved.isEnabled);
  EXPECT_FALSE(approved.pendingReview);
  // Approving lifts the mark and switches the snippet on, but the record that an agent made it
  // stays.
  EXPECT_TRUE(approved.createdByAgent);
  EXPECT_FALSE(model().snippetCollections->at(0).isEnabled) << "the collection stays off";
  EXPECT_EQ(group->title()->text(), "Waiting for review (2)");
  EXPECT_EQ(rowIDs(*group), (std::vector<std::string>{"w1", "w2"}));

  click(row(*group, "w1")->deleteButton());
  EXPECT_EQ(ids(model().workflows.get()), (std::vector<std::string>{"w2", "w3"}));
  click(row(*group, "w2")->deleteButton());
  EXPECT_EQ(ids(model().workflows.get()), (std::vector<std::string>{"w3"}));
  EXPECT_EQ(group->title()->text(), "Waiting for review (0)");
  EXPECT_TRUE(group->rows().empty());
  EXPECT_TRUE(group->emptyLine()->isVisible());
  EXPECT_EQ(group->emptyLine()->text(), "Nothing to review.");
  // A row cannot be destroyed while its own button is still handling the click, so it waits for a
  // deferred delete. No event loop is running here to carry that out, so those events are
  // delivered by name before the search.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(group->findChildren<QWidget*>("reviewRow").empty()) << "the old rows are gone once their clicks are over";
}

TEST_F(ReviewQueueGroupTest, ASnippetIdInTwoCollectionsIsDeletedFromBothButApprovedOnlyInTheFirst) {
  // Makes a fresh list on each call, since approving changes the one in the model and the second
  // half needs both marks back.
  const auto twice = [] {
    return std::vector<SnippetCollection>{collection("c1", {snippet("dup", true)}),
                                          collection("c2", {snippet("other", false), snippet("dup", true)})};
  };
  model().snippetCollections.set(twice());
  auto group = showGroup();
  EXPECT_EQ(rowIDs(*group), (std::vector<std::string>{"dup", "dup"}));

  // The second row is clicked, but approving goes by id and stops at the first match, so the copy
  // in "c1" is the one approved.
  click(group->rows()[1]->approveButton());
  EXPECT_FALSE(model().snippetCollections->at(0).snippets[0].pendingReview);
  EXPECT_TRUE(model().snippetCollections->at(1).snippets[1].pendingReview) << "only the first occurrence";
  EXPECT_EQ(group->title()->text(), "Waiting for review (1)");

  // Sets both copies to waiting again, so deleting starts from two rows like approving did.
  model().snippetCollections.set(twice());
  click(group->rows()[0]->deleteButton());
  ASSERT_EQ(model().snippetCollections->size(), 2u);
  EXPECT_TRUE(model().snippetCollections->at(0).snippets.empty()) << "the emptied collection stays";
  EXPECT_EQ(ids(model().snippetCollections->at(1).snippets), std::vector<std::string>{"other"});
  EXPECT_TRUE(group->emptyLine()->isVisible());
}

TEST_F(ReviewQueueGroupTest, ItemsThatAreGoneChangeNothing) {
  model().workflows.set({workflow("w", true)});
  auto group = showGroup();
  int publishes = 0;
  Subscription counting = model().workflows.subscribe([&publishes](const auto&) { ++publishes; });
  // Reset after subscribing, so that a call made by the subscription itself would not be counted.
  publishes = 0;
  // None of the three ids exists. Publishing an unchanged list would still wake every subscriber,
  // so the count must stay at zero.
  group->deleteWorkflow("gone");
  group->deleteSnippet("gone");
  model().approveWorkflow("gone");
  EXPECT_EQ(publishes, 0);
  EXPECT_EQ(ids(model().workflows.get()), std::vector<std::string>{"w"});
}

// The application as it runs: real timers and folder events over a data folder in which an
// agent left a workflow and a snippet for review.
TEST(ReviewQueueEndToEnd, AnApprovedSnippetReachesSnippetsJsonWithinASecond) {
  // Declared first and therefore destroyed last, after the group, the model and the watcher that
  // use the folder.
  TempFolder folder;
  Workflow pendingWorkflow = workflow("agent-workflow", true);
  SnippetCollection agentSnippets = collection("agent", {snippet("agent-snippet", true, "Best,\nAda")});
  // Both files are written and closed before the model is built, so that it finds the waiting
  // items when it starts; each stream is a temporary that closes with its statement.
  std::ofstream(folder / "workflows.json") << nlohmann::json(std::vector<Workflow>{pendingWorkflow}).dump();
  std::ofstream(folder / "snippets.json") << nlohmann::json(std::vector<SnippetCollection>{agentSnippets}).dump();
  QtScheduler scheduler;
  QtFolderWatcher watcher;
  FixedInputTrust trust;
  AppModel model(AppModelServices{folder.path(), scheduler, watcher, trust});
  RecordingSymbolIcons symbols;
  ReviewQueueGroup group(model, symbols);
  group.show();
  QApplication::processEvents();
  ASSERT_EQ(group.title()->text(), "Waiting for review (2)");
  ASSERT_EQ(group.rows().size(), 2u);

  // Row 1 is the snippet, because workflows are listed first.
  QTest::mouseClick(group.rows()[1]->approveButton(), Qt::LeftButton);
  // Opens the file anew on each call, as the model saves it some time after the click.
  const auto savedSnippet = [&]() -> nlohmann::json {
    std::ifstream file(folder / "snippets.json");
    // With exceptions off, text that does not parse gives a discarded value, which the test for an
    // array below turns away.
    const auto saved = nlohmann::json::parse(file, nullptr, false);
    if (!saved.is_array() || saved.empty() || saved[0]["snippets"].empty()) return {};
    return saved[0]["snippets"][0];
  };
  // Waits up to 1000 milliseconds for the save. A missing key reads as true, so only a false that
  // is really in the file ends the wait.
  EXPECT_TRUE(runUntil([&] { return savedSnippet().value("pendingReview", true) == false; }, 1000));
  EXPECT_EQ(savedSnippet()["isEnabled"], true);
  EXPECT_EQ(savedSnippet()["id"], "agent-snippet");
  // The workflow was not touched and still waits.
  EXPECT_EQ(group.title()->text(), "Waiting for review (1)");
}

}  // namespace
}  // namespace vesk::testing
