// Showing and hiding the panel and the road of a keystroke: the kept query, mode detection,
// the count label, late file results and moving the selection.
#include <fstream>

#include <QLabel>

#include "app/launcher/controller_fixture.hpp"
#include "launcher/views/results_table_view.hpp"

namespace vesk::testing {
namespace {

using namespace std::chrono_literals;

// Follows a query from the field through mode detection and search to the rows, the count label
// and the selection, and checks what hiding the panel keeps or drops. The fixture's file index
// leaves each search open until a test finishes it, and its scheduler moves time only when told,
// so late answers and expiry happen at chosen moments. The constructor limits the results to a
// known set of applications, and a test that needs more turns it on.
class KeystrokePipelineTest : public LauncherControllerTest {
 protected:
  KeystrokePipelineTest() {
    AppSettings settings = model().settings.get();
    // System entries and fallbacks would add rows of their own; with them off, "calend" finds
    // exactly one row, Calendar.
    settings.search.includeSystemSettings = false;
    settings.search.includeSystemCommands = false;
    settings.search.showFallbacks = false;
    // The tests wait 5 and 11 seconds, one on each side of this limit.
    settings.keepQuerySeconds = 10;
    model().settings.set(settings);
    // The names share beginnings, so a short query such as "c" or "ch" gives several rows to count
    // and move through.
    addApplications({"Calendar", "Calculator", "Camera", "Cheese", "Chess", "Clocks", "Contacts", "Characters"});
  }
  std::string countText() {
    QLabel& label = view().countLabel();
    // isHidden reports the label's own hidden state, whereas isVisible would also depend on its
    // parents being shown.
    return label.isHidden() ? "(hidden)" : label.text().toStdString();
  }
};

TEST_F(KeystrokePipelineTest, AQueryAndItsModeSurviveHidingForKeepQuerySeconds) {
  controller().show();
  setQuery("clip abc");
  EXPECT_EQ(session().mode(), LauncherMode::clipboard);
  EXPECT_EQ(fieldText(), "abc");
  controller().hide();
  scheduler_.advance(5s);
  controller().show();
  EXPECT_EQ(fieldText(), "abc");
  EXPECT_EQ(session().mode(), LauncherMode::clipboard);
  EXPECT_EQ(view().field().selectedText(), "abc") << "typing replaces a kept query";
  controller().hide();
  // The time counts from the latest hide, and 11 seconds is past the limit of 10, so both the text
  // and the mode are forgotten.
  scheduler_.advance(11s);
  controller().show();
  EXPECT_EQ(fieldText(), "");
  EXPECT_EQ(session().mode(), std::nullopt);
}

TEST_F(KeystrokePipelineTest, AHiddenPanelLetsGoOfItsDetailUntilShownAgain) {
  controller().show();
  setQuery("calend");
  ASSERT_TRUE(view().chrome().detail().has_value());
  controller().hide();
  controller().show();
  // Runs whatever is due now. Hiding puts off dropping the detail to this point, so a panel shown
  // again before it keeps the detail.
  scheduler_.advance(0s);
  EXPECT_TRUE(view().chrome().detail().has_value()) << "a panel shown again keeps what it shows";

  controller().hide();
  scheduler_.advance(0s);
  EXPECT_EQ(view().chrome().detail(), std::nullopt);
  controller().show();  // the kept query is searched again
  ASSERT_TRUE(view().chrome().detail().has_value());
  EXPECT_EQ(view().chrome().detail()->title, "Calendar");
}

TEST_F(KeystrokePipelineTest, AModeIsDetectedOnceAndTheRestIsSearchedAsTyped) {
  controller().show();
  // The trailing space completes the prefix: the mode takes over and the typed word leaves the
  // field.
  type("clip ");
  EXPECT_EQ(session().mode(), LauncherMode::clipboard);
  EXPECT_EQ(fieldText(), "");
  EXPECT_EQ(view().chipHost()->isHidden(), false);
  EXPECT_EQ(view().field().placeholderText(), "Search clipboard history");
  type("snip x");
  EXPECT_EQ(session().mode(), LauncherMode::clipboard);
  EXPECT_EQ(fieldText(), "snip x");
  EXPECT_EQ(session().results()->term, "snip x");
}

TEST_F(KeystrokePipelineTest, TheCountLeavesOutInformationalRows) {
  controller().show();
  EXPECT_EQ(countText(), "(hidden)") << "empty query";
  setQuery("calend");
  EXPECT_EQ(itemTitles(), (std::vector<std::string>{"Calendar"}));
  EXPECT_EQ(countText(), "1 result");
  setQuery("ch");
  EXPECT_EQ(countText(), std::to_string(itemTitles().size()) + " results");
  setQuery("clip ");  // clipboard mode with an empty history: one "info:" row
  // The two lines are a header and the informational row, which is why the selected line below is
  // 1 and not 0.
  ASSERT_EQ(session().lines().size(), 2u);
  EXPECT_TRUE(session().lines()[1].asItem()->result.item.id.starts_with("info:"));
  EXPECT_EQ(countText(), "(hidden)");
  EXPECT_EQ(session().selectedLine(), 1) << "shown and selectable, only not counted";
}

TEST_F(KeystrokePipelineTest, FileResultsMergeKeepingTheSelectionAndLateOnesAreDropped) {
  controller().show();
  setQuery("ca");
  ASSERT_FALSE(fileIndex.queries.empty());
  // Holding on to the search lets the test answer it after the rows are already shown, as a slow
  // file index would.
  auto search = fileIndex.queries.back();
  // A row other than the first is chosen, so keeping the selection means following Camera even if
  // the merge moves it to another line.
  controller().select(indexOf("Camera"));
  search->finish({FileMetadataItem{home.path().string() + "/cats.txt", "cats.txt", {"public.plain-text"}}});
  EXPECT_NE(indexOf("cats.txt"), -1);
  EXPECT_EQ(selectedTitle(), "Camera");

  setQuery("cal");
  auto stale = fileIndex.queries.back();
  const auto before = session().lines();
  setQuery("calc");  // a new keystroke: the old search's answer no longer applies
  const auto after = session().lines();
  stale->finish({FileMetadataItem{home.path().string() + "/calendar.txt", "calendar.txt", {"public.plain-text"}}});
  // Comparing all the lines shows that the late answer changed nothing at all, not merely that its
  // file is absent.
  EXPECT_EQ(session().lines(), after);
  EXPECT_EQ(indexOf("calendar.txt"), -1);
}

// The file typed by name arrives after the keystroke's first rows and goes above the web
// search: unless the user moved the selection meanwhile, the file is what Enter opens.
TEST_F(KeystrokePipelineTest, TheFileThatArrivesFirstIsSelectedUntilTheUserMovesTheSelection) {
  AppSettings settings = model().settings.get();
  // The web search row is a fallback, which the constructor turned off; without it no row would be
  // selected before the file arrives.
  settings.search.showFallbacks = true;
  model().settings.set(settings);
  const std::string holiday = (home / "holiday.png").string();
  std::ofstream(holiday) << "png";
  const FileMetadataItem file{holiday, "holiday.png", {"public.png", "public.image"}};
  controller().show();

  setQuery("holiday");
  const std::string web = selectedTitle();
  ASSERT_NE(web, "");
  fileIndex.queries.back()->finish({file});
  ASSERT_EQ(controller().visibleItemRows().front(), indexOf("holiday.png"));
  EXPECT_EQ(selectedTitle(), "holiday.png");
  // The session and the table each hold a selection, and the two must agree after the merge.
  EXPECT_EQ(view().table().results().selectedIndex(), session().selectedLine()) << "the table shows the same line";
  EXPECT_TRUE(controller().handleKey(Qt::Key_Return, Qt::NoModifier));
  EXPECT_EQ(workspace.requests, (std::vector<std::string>{"openFile " + holiday}));

  controller().show();
  setQuery("holiday");
  // With a single row the move wraps onto the same line. It still counts as the user's choice, so
  // the arriving file must not take the selection.
  controller().moveSelection(1, true);  // around to the web search, the only row
  fileIndex.queries.back()->finish({file});
  EXPECT_EQ(selectedTitle(), web) << "the user's choice stays";
}

TEST_F(KeystrokePipelineTest, MovingWrapsWithTheArrowsAndStopsWithThePageKeys) {
  controller().show();
  setQuery("c");
  const auto items = controller().visibleItemRows();
  // The third item from the end is used below; with four or more it differs from the first.
  ASSERT_GE(items.size(), 4u);
  controller().select(items.back());
  controller().moveSelection(1, true);
  EXPECT_EQ(session().selectedLine(), items.front());
  controller().moveSelection(-1, true);
  EXPECT_EQ(session().selectedLine(), items.back());
  // From here 8 steps down overshoot the end and must stop at the last item. With eight items,
  // index 5 plus 8 would be 13, held at 7; -100 is held at the first in the same way.
  controller().select(items[items.size() - 3]);
  controller().moveSelection(8, false);
  EXPECT_EQ(session().selectedLine(), items.back());
  controller().moveSelection(-100, false);
  EXPECT_EQ(session().selectedLine(), items.front());
  EXPECT_EQ(view().table().results().selectedIndex(), items.front()) << "the table shows the same line";
  controller().select(0);  // a header: ignored
  EXPECT_EQ(session().selectedLine(), items.front());
}

TEST_F(KeystrokePipelineTest, HidingClosesTheActionListAndPutsTheQueryBack) {
  controller().show();
  setQuery("calend");
  controller().showActions();
  ASSERT_TRUE(session().actionTarget());
  EXPECT_EQ(fieldText(), "");
  // Read after the list has opened, so the emptying of the field is already past and only the
  // typing is measured.
  const auto generation = session().generation();
  type("op");
  EXPECT_EQ(session().generation(), generation) << "typing filters the actions and searches nothing";
  ASSERT_TRUE(view().chrome().actions());
  EXPECT_EQ(view().chrome().actions()->front().title, "Open");
  // The field holds the filter "op" at this moment, so hiding must restore the saved query and not
  // keep what is in the field.
  controller().hide();
  EXPECT_FALSE(session().actionTarget());
  EXPECT_EQ(fieldText(), "calend");
  EXPECT_FALSE(view().chrome().actions());
}

}  // namespace
}  // namespace vesk::testing
