// The Snippets pane as the user meets it: the status item and the master switch, adding,
// deleting and importing collections, and which editor the third column shows.
#include <QTest>
#include <QTimer>

#include <set>

#include <gtest/gtest.h>

#include "app/settings/snippets/snippets_pane_fixture.hpp"
#include "settings/panes/snippets/collection_editor.hpp"
#include "settings/panes/snippets/collection_row.hpp"
#include "settings/panes/snippets/collections_column.hpp"
#include "settings/panes/snippets/expansion_status_item.hpp"
#include "settings/panes/snippets/import_progress_view.hpp"
#include "settings/panes/snippets/snippet_editor.hpp"
#include "settings/panes/snippets/snippet_list_column.hpp"
#include "settings/panes/snippets/snippet_row.hpp"
#include "support/event_loop.hpp"
#include "support/file_bytes.hpp"
#include "support/zip_fixture.hpp"
#include "ui/buttons.hpp"
#include "ui/token_label.hpp"
#include "ui/vesk_switch.hpp"

namespace vesk::testing {
namespace {

// Each case sets the permission, the setting and the tap and then reads the item. The second case
// holds the order of the questions: autoExpand and the tap are both on, yet the text still asks
// for an X11 session because trusted is false. The tap separates "Expanding in all apps" from
// "Ready" once the other two are true.
TEST_F(SnippetsPaneTest, StatusItemTestsThePermissionFirstAndFollowsTheTap) {
  model().snippetCollections.set({collection("W", "Work", {snippet("s", "date", "{date}")})});
  auto pane = show();
  struct Case {
    bool trusted, autoExpand, tap;
    const char* text;
    const char* toolTip;
  };
  const Case cases[] = {
      {false, false, false, "Needs an X11 session", "Snippets and pasting need an X11 session."},
      {false, true, true, "Needs an X11 session", "Snippets and pasting need an X11 session."},
      {true, true, true, "Expanding in all apps", ""},
      {true, true, false, "Ready", ""},
      {true, false, false, "Expansion is off", ""},
  };
  for (const auto& c : cases) {
    model().accessibilityTrusted.set(c.trusted);
    model().settings.modify([&](AppSettings& s) { s.snippets.autoExpand = c.autoExpand; });
    // The tap is set last because the checks below read the item straight away, without running
    // the event loop in between.
    setTap(c.tap);  // the expander's signal alone redraws the item
    EXPECT_EQ(pane->statusItem()->text().toStdString(), c.text);
    EXPECT_EQ(pane->statusItem()->toolTip().toStdString(), c.toolTip);
    EXPECT_TRUE(pane->statusItem()->testAttribute(Qt::WA_TransparentForMouseEvents)) << "nothing to press";
    EXPECT_EQ(pane->masterSwitch()->isChecked(), c.autoExpand);
  }

  // Coming on screen asks the session again.
  model().accessibilityTrusted.set(false);
  // The pane is already on screen, and show() on a visible widget does nothing, so it has to be
  // hidden first for the pane to come on screen a second time.
  pane->hide();
  pane->show();
  QApplication::processEvents();
  // The flag was set to false by hand above, so a true here has to come from the pane's own
  // question to the session.
  EXPECT_TRUE(model().accessibilityTrusted.get());

  // The master switch writes the setting.
  QTest::mouseClick(pane->masterSwitch(), Qt::LeftButton);
  // The last case left autoExpand false, so a single click has to turn it on.
  EXPECT_TRUE(model().settings->snippets.autoExpand);
}

TEST_F(SnippetsPaneTest, PlusMakesANewCollectionAndOpensItsEditor) {
  auto pane = show();
  // The model holds no collection yet, so there is nothing to select: the state has no id, minus
  // has nothing to delete, and the second and third columns show their hints.
  EXPECT_EQ(pane->state().collectionID, std::nullopt);
  EXPECT_FALSE(pane->collections()->minusButton()->isEnabled());
  EXPECT_TRUE(pane->placeholder()->isVisible());
  EXPECT_TRUE(pane->snippetList()->selectHint()->isVisible());

  QTest::mouseClick(pane->collections()->plusButton(), Qt::LeftButton);
  // An ASSERT rather than an EXPECT, because stored(0) below reads the first collection and needs
  // one to exist.
  ASSERT_EQ(model().snippetCollections->size(), 1u);
  EXPECT_EQ(stored(0).name, "New Collection");
  EXPECT_EQ(stored(0).prefix, ";");
  // The new collection's id is made by the pane, so the test compares the selection with the
  // stored id instead of a fixed value.
  EXPECT_EQ(pane->state().collectionID, stored(0).id);
  ASSERT_NE(pane->collectionEditor(), nullptr);
  EXPECT_EQ(pane->collectionEditor()->heading()->text(), "New Collection");
  EXPECT_FALSE(pane->placeholder()->isVisible());
  EXPECT_TRUE(pane->collections()->minusButton()->isEnabled());
  ASSERT_EQ(pane->collections()->rows().size(), 1u);
  EXPECT_TRUE(pane->collections()->rows()[0]->isSelected());
  EXPECT_EQ(pane->snippetList()->emptyText()->text(), "No snippets yet. Press + to add one.");
}

TEST_F(SnippetsPaneTest, ComingOnScreenSelectsTheFirstAndARowClickShowsTheCollectionAgain) {
  model().snippetCollections.set({collection("W", "Work", {snippet("s", "date", "{date}")}), collection("H", "Home")});
  auto pane = show();
  // Nothing was clicked so far: the selection comes from showing the pane, and W is the first of
  // the two collections.
  EXPECT_EQ(pane->state().collectionID, "W");
  ASSERT_EQ(pane->snippetList()->rows().size(), 1u);
  QTest::mouseClick(pane->snippetList()->rows()[0], Qt::LeftButton);
  ASSERT_NE(pane->snippetEditor(), nullptr);
  // The third column holds one editor at a time, so opening the snippet's editor makes the
  // collection's accessor return null, and the row click below reverses that.
  EXPECT_EQ(pane->collectionEditor(), nullptr);

  // The already selected collection: its editor replaces the snippet's.
  QTest::mouseClick(pane->collections()->rows()[0], Qt::LeftButton);
  // W was selected before the click, so collectionID alone would not tell that anything happened;
  // the cleared snippetID is what brings the collection's editor back.
  EXPECT_EQ(pane->state().snippetID, std::nullopt);
  EXPECT_EQ(pane->snippetEditor(), nullptr);
  ASSERT_NE(pane->collectionEditor(), nullptr);
  EXPECT_EQ(pane->collectionEditor()->collectionID(), "W");
  EXPECT_EQ(pane->collections()->rows()[0]->count()->text(), "1");
  EXPECT_EQ(pane->collections()->rows()[1]->count()->text(), "0");
}

// Answers after replacing the collections, as a reload of snippets.json while the question
// is open would.
class ReloadingConfirmer final : public Confirmer {
 public:
  ReloadingConfirmer(AppModel& model, std::vector<SnippetCollection> replacement)
      : model_(model), replacement_(std::move(replacement)) {}
  // The model is replaced before the answer is returned, so the caller resumes with a list that
  // differs from the one it asked about. The answer 0 is the index of "Delete" among the buttons
  // that the test below expects.
  std::optional<std::size_t> ask(const Question& question) override {
    asked.push_back(question);
    model_.snippetCollections.set(replacement_);
    return 0;
  }
  std::vector<Question> asked;

 private:
  // Held by reference, so the model has to outlive the confirmer; the replacement is the
  // confirmer's own copy and is set anew at each question.
  AppModel& model_;
  std::vector<SnippetCollection> replacement_;
};

TEST_F(SnippetsPaneTest, MinusAsksAndRemovesOnlyTheCollectionAskedAbout) {
  model().snippetCollections.set({collection("W", "Work", {snippet("s", "date", "x")}), collection("H", "Home")});
  {
    // The inner block destroys this pane before the model is set again, so the second half runs
    // with one pane alone.
    auto pane = show();
    // The answer is an index into the question's buttons, {"Delete", "Cancel"}, so 1 leaves both
    // collections in place and 0 deletes.
    confirmer_.answer = 1;  // "Cancel"
    QTest::mouseClick(pane->collections()->minusButton(), Qt::LeftButton);
    ASSERT_EQ(confirmer_.asked.size(), 1u);
    EXPECT_EQ(confirmer_.asked[0].message, "Delete \u201CWork\u201D and its 1 snippets?");
    EXPECT_EQ(confirmer_.asked[0].buttons, (std::vector<std::string>{"Delete", "Cancel"}));
    EXPECT_EQ(model().snippetCollections->size(), 2u);

    confirmer_.answer = 0;
    QTest::mouseClick(pane->collections()->minusButton(), Qt::LeftButton);
    ASSERT_EQ(model().snippetCollections->size(), 1u);
    EXPECT_EQ(stored(0).id, "H");
    // With W gone the selection moves on to the collection that is left.
    EXPECT_EQ(pane->state().collectionID, "H");
  }

  // Work went while the question was open; the position it had now holds Other.
  model().snippetCollections.set({collection("W", "Work"), collection("H", "Home")});
  // Other takes index 0, where Work stood. A deletion by position would remove Other, while one by
  // id finds no W and removes nothing.
  ReloadingConfirmer reloading(model(), {collection("O", "Other"), collection("H", "Home")});
  auto services = snippetsServices(symbols_, icons_);
  // The same services as the fixture's, passed on member by member, with the reloading confirmer
  // in the place of the fixture's own.
  auto pane = std::make_unique<SnippetsPane>(SnippetsPaneServices{services.model, services.tap, services.permission,
                                                                  reloading, services.apps, services.temporaryFolder});
  pane->show();
  // The pane selects its first collection when it comes on screen, so it has to be shown before
  // there is a selected collection to delete.
  QApplication::processEvents();
  pane->deleteSelectedCollection();
  ASSERT_EQ(reloading.asked.size(), 1u);
  // Both replacement collections are still there, although the question was answered with
  // "Delete".
  EXPECT_EQ(model().snippetCollections->size(), 2u);
  EXPECT_EQ(stored(0).id, "O");
  EXPECT_EQ(pane->state().collectionID, "W");  // kept: the list shows no selection
  EXPECT_TRUE(pane->placeholder()->isVisible());
  EXPECT_TRUE(pane->collections()->minusButton()->isEnabled());
}

TEST_F(SnippetsPaneTest, ImportAppendsAndSelectsThenShowsTheLastFailure) {
  const auto exportFile = temporary_ / "Work.alfredsnippets";
  {
    // The block ends the fixture's life before the pane is asked to read the archive.
    ZipFixture zip(exportFile);
    // The plist gives the prefix but no name, so the name "Work" expected below can come from the
    // file's name alone.
    zip.file("info.plist",
             "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>snippetkeywordprefix</key>"
             "<string>;</string></dict></plist>");
    zip.file("sig.json", R"({"alfredsnippet":{"uid":"1","name":"Signature","keyword":"sig","snippet":"Best"}})");
  }
  put(temporary_ / "notzip.txt", "plain text");
  model().snippetCollections.set({collection("H", "Home")});
  auto pane = show();

  // An empty choice stands for a cancelled file dialog. The picker still records the request,
  // which is why the next import is requests[1] and two requests are expected.
  picker_.chosen = {};
  pane->importAlfredSnippets();  // cancelled: nothing happens
  EXPECT_TRUE(confirmer_.asked.empty());
  EXPECT_EQ(model().snippetCollections->size(), 1u);

  // The good file comes first and the bad one last, so the test shows that a later failure neither
  // takes back the imported collection nor moves the selection away from it.
  picker_.chosen = {exportFile, temporary_ / "notzip.txt"};
  QTest::mouseClick(pane->collections()->importButton(), Qt::LeftButton);
  // The import goes on after the click has returned, so the results may be read only once
  // importing() has turned false.
  ASSERT_TRUE(runUntil([&] { return !pane->importing(); }, 30'000));
  ASSERT_EQ(picker_.requests.size(), 2u);
  EXPECT_EQ(picker_.requests[1].nameFilters, (std::vector<std::string>{"*.alfredsnippets", "*.zip"}));
  EXPECT_TRUE(picker_.requests[1].severalAtOnce);
  ASSERT_EQ(model().snippetCollections->size(), 2u);
  EXPECT_EQ(stored(1).name, "Work");
  EXPECT_EQ(stored(1).prefix, ";");
  EXPECT_EQ(pane->state().collectionID, stored(1).id);
  ASSERT_NE(pane->collectionEditor(), nullptr);
  EXPECT_EQ(pane->collectionEditor()->collectionID(), stored(1).id);
  ASSERT_EQ(confirmer_.asked.size(), 1u);
  EXPECT_EQ(confirmer_.asked[0].message, "Import failed");
  EXPECT_EQ(confirmer_.asked[0].informative, "notzip.txt: The file holds no snippets that can be imported.");
  EXPECT_EQ(confirmer_.asked[0].buttons, (std::vector<std::string>{"OK"}));
  // The failure has been shown by now, and the state no longer holds it, so it is not left over
  // for a later redraw.
  EXPECT_EQ(pane->state().importError, std::nullopt);
  // Only the two chosen files are left in the temporary folder: no work folder stays.
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(temporary_.path())) ++entries;
  EXPECT_EQ(entries, 2u);
}

// A large export is read on a worker: the click returns at once, the pane goes on handling
// events and shows how far the import has come, and the collection arrives when it is done.
// (20,000 entries keep the test within its time on a busy machine; 100,000 take minutes there.)
TEST_F(SnippetsPaneTest, ALargeImportRunsBesideThePaneAndShowsItsProgress) {
  constexpr int kEntries = 20'000;
  const auto exportFile = temporary_ / "Everything.alfredsnippets";
  {
    ZipFixture zip(exportFile);
    for (int i = 0; i < kEntries; ++i) {
      // One key serves as file name, uid and keyword, k0 to k19999, so no two entries collide and
      // all of them can be counted at the end.
      const std::string key = "k" + std::to_string(i);
      zip.file(key + ".json",
               R"({"alfredsnippet":{"uid":")" + key + R"(","keyword":")" + key + R"(","snippet":"text"}})");
    }
  }
  model().snippetCollections.set({collection("H", "Home")});
  auto pane = show();
  auto* progress = pane->collections()->importProgress();
  EXPECT_FALSE(progress->isVisible());

  picker_.chosen = {exportFile};
  QTest::mouseClick(pane->collections()->importButton(), Qt::LeftButton);
  // Checked before any event has run since the click: a click that did the whole import itself
  // would return with importing() already false.
  ASSERT_TRUE(pane->importing());
  EXPECT_EQ(model().snippetCollections->size(), 1u);
  EXPECT_TRUE(progress->isVisible());
  // The button stays disabled while the import runs, so a click cannot start a second one beside
  // it.
  EXPECT_FALSE(pane->collections()->importButton()->isEnabled());

  // The timer fires only while this thread handles events, so its count shows that the import does
  // not hold up the pane.
  int ticks = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
  ticker.start(1);
  std::set<int> percents;
  bool photographed = false;
  ASSERT_TRUE(runUntil(
      [&] {
        // Tested first, because the progress view is hidden once the import is over and its text
        // and percentage no longer count.
        if (!pane->importing()) return true;
        percents.insert(progress->percent());
        EXPECT_EQ(progress->text(), QString("Importing Everything.alfredsnippets\u2026 %1%").arg(progress->percent()));
        // The polls need not hit 30 exactly, so the first one at or above it takes the picture,
        // and the flag keeps later polls from taking more.
        if (!photographed && progress->percent() >= 30) {
          saveScreenshot(*pane, "snippets-import-progress.png");
          photographed = true;
        }
        return false;
      },
      300'000));
  // A bar that jumped from 0 to 100 would give two different values, so three need at least one
  // step in between.
  EXPECT_GE(percents.size(), 3u) << "the progress moved while the pane ran its events";
  EXPECT_GE(ticks, 10);

  ASSERT_EQ(model().snippetCollections->size(), 2u);
  // This archive has no info.plist at all; the collection is named after the file without its
  // extension.
  EXPECT_EQ(stored(1).name, "Everything");
  EXPECT_EQ(stored(1).snippets.size(), static_cast<std::size_t>(kEntries));
  EXPECT_EQ(pane->state().collectionID, stored(1).id);
  EXPECT_FALSE(progress->isVisible());
  EXPECT_TRUE(pane->collections()->importButton()->isEnabled());
  EXPECT_TRUE(confirmer_.asked.empty());
}

// Closing the pane stops a running import: nothing arrives later and no work folder stays.
TEST_F(SnippetsPaneTest, ClosingThePaneStopsItsImport) {
  const auto exportFile = temporary_ / "Work.alfredsnippets";
  {
    ZipFixture zip(exportFile);
    // Enough entries to keep the import running until the pane is closed; otherwise the
    // importing() check below would fail.
    for (int i = 0; i < 5'000; ++i) zip.file("s" + std::to_string(i) + ".json", R"({"alfredsnippet":{"snippet":"x"}})");
  }
  auto pane = show();
  picker_.chosen = {exportFile};
  pane->importAlfredSnippets();
  ASSERT_TRUE(pane->importing());
  pane.reset();  // waits for its worker: what the import would deliver is posted by now
  // Without this, a late delivery would stay in the queue and the empty model below would prove
  // nothing.
  QCoreApplication::sendPostedEvents();
  EXPECT_TRUE(model().snippetCollections->empty());
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(temporary_.path())) ++entries;
  EXPECT_EQ(entries, 1u);  // the export alone
}

}  // namespace
}  // namespace vesk::testing
