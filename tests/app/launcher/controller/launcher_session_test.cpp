// The launcher's session value, event by event, without Qt: typing, modes, lines and their
// selection, and the action list.
#include <gtest/gtest.h>

#include "launcher/controller/launcher_session.hpp"

namespace vesk::launcher {
namespace {

// The id doubles as the title, so one short name is enough to build a line and to recognise it
// again. The other fields of the row keep their defaults.
ListRow item(const std::string& id) {
  Row row;
  row.result.item.id = id;
  row.result.item.title = id;
  return ListRow::item(std::move(row));
}

// Two sections: a header at 0 and 3, items "a", "b" and "c" at 1, 2 and 4.
std::vector<ListRow> twoSections() {
  return {ListRow::header("One"), item("a"), item("b"), ListRow::header("Two"), item("c")};
}

// With nothing selected selectedRow() gives null. Turning that into "(none)" lets a failed
// comparison print a readable value instead of dereferencing null.
std::string selectedID(const LauncherSession& session) {
  const Row* row = session.selectedRow();
  return row ? row->result.item.id : "(none)";
}

// The title is the one field that varies, because the action list tests compare titles alone.
LauncherAction entry(const std::string& title) { return LauncherAction{"", title, "", std::nullopt, {}}; }

// Reads the filtered entries in the order they are shown, so a comparison checks the order as well
// as the content.
std::vector<std::string> shownTitles(const LauncherSession& session) {
  std::vector<std::string> titles;
  for (const LauncherAction& action : session.shownActions()) titles.push_back(action.title);
  return titles;
}

// The session starts at generation 0 with no mode. Each text typed outside the action list raises
// the generation by one, and the text that enters a mode counts too: "cal" gives 1 and "clip abc"
// gives 2.
TEST(LauncherSession, TypingSearchesAndAPrefixEntersItsModeOnce) {
  LauncherSession session;
  EXPECT_EQ(session.typed("cal"), TypedEffect::searches);
  EXPECT_EQ(session.generation(), 1u);
  EXPECT_EQ(session.mode(), std::nullopt);

  EXPECT_EQ(session.typed("clip abc"), TypedEffect::entersMode);
  EXPECT_EQ(session.mode(), LauncherMode::clipboard);
  EXPECT_EQ(session.query(), "abc") << "the field shows the text without the prefix";
  EXPECT_EQ(session.generation(), 2u);

  EXPECT_EQ(session.typed("g x"), TypedEffect::searches) << "inside a mode a prefix is plain text";
  EXPECT_EQ(session.mode(), LauncherMode::clipboard);
  EXPECT_EQ(session.query(), "g x");

  // Leaving the mode comes first so that the next call is seen to set a mode by itself, without
  // any typed prefix.
  session.modeLeft();
  EXPECT_EQ(session.mode(), std::nullopt);
  session.modeEntered(LauncherMode::files);
  EXPECT_EQ(session.mode(), LauncherMode::files);
}

// The flag decides over query and mode together: true keeps both, false clears both, so a mode
// never outlives the query it was entered with.
TEST(LauncherSession, AShowStartsAfreshUnlessTheQueryIsKept) {
  LauncherSession session;
  session.typed("clip abc");
  session.shown(true);
  EXPECT_EQ(session.query(), "abc");
  EXPECT_EQ(session.mode(), LauncherMode::clipboard);
  session.shown(false);
  EXPECT_EQ(session.query(), "");
  EXPECT_EQ(session.mode(), std::nullopt);
}

TEST(LauncherSession, NewLinesSelectTheFirstItemOrKeepTheSelectedOne) {
  LauncherSession session;
  session.linesArrived(twoSections(), false);
  EXPECT_EQ(session.selectedLine(), 1) << "the header above is skipped";
  // Choosing "c" here matters for the next step: the lines that follow keep a selection the user
  // made, and they find it again by its item id, not by its line number.
  ASSERT_TRUE(session.selected(4));

  session.linesArrived({ListRow::header("One"), item("x"), item("c")}, true);
  EXPECT_EQ(selectedID(session), "c") << "the kept item, at its new line";
  session.linesArrived({ListRow::header("One"), item("y"), item("z")}, true);
  EXPECT_EQ(selectedID(session), "y") << "the kept item is gone: the first item";
  session.linesArrived({item("c"), item("y")}, false);
  EXPECT_EQ(selectedID(session), "c") << "without keeping, the first item";
  // A list of headers alone has nothing to select even when keeping is asked for, so the line
  // becomes -1 and the row null.
  session.linesArrived({ListRow::header("Nothing")}, true);
  EXPECT_EQ(session.selectedLine(), -1);
  EXPECT_EQ(session.selectedRow(), nullptr);
}

// Late lines of the same search (file results) keep a selection only the user chose: until
// then the first item is selected, and each new search forgets the choice.
TEST(LauncherSession, LateLinesKeepOnlyAChosenSelection) {
  LauncherSession session;
  session.typed("holiday");
  session.linesArrived({ListRow::header("Search the Web"), item("web")}, false);
  // The flag is true, but "web" was selected by default and not by the user, so the better match
  // that arrived late takes the selection.
  session.linesArrived({ListRow::header("Files"), item("holiday.png"), ListRow::header("Web"), item("web")}, true);
  EXPECT_EQ(selectedID(session), "holiday.png") << "the untouched selection goes to the first row";

  session.typed("holida");
  session.linesArrived({ListRow::header("Search the Web"), item("web")}, false);
  ASSERT_TRUE(session.selected(1)) << "chosen, even where it already was";
  session.linesArrived({ListRow::header("Files"), item("holiday.png"), ListRow::header("Web"), item("web")}, true);
  EXPECT_EQ(selectedID(session), "web") << "the chosen item stays selected";

  session.typed("holiday");
  session.linesArrived({ListRow::header("Search the Web"), item("web")}, false);
  session.linesArrived({ListRow::header("Files"), item("holiday.png"), ListRow::header("Web"), item("web")}, true);
  EXPECT_EQ(selectedID(session), "holiday.png") << "a new search forgets the choice";

  ASSERT_TRUE(session.selected(3));
  session.shown(true);
  session.linesArrived({ListRow::header("Files"), item("holiday.png"), ListRow::header("Web"), item("web")}, true);
  EXPECT_EQ(selectedID(session), "holiday.png") << "so does showing the panel again";
}

TEST(LauncherSession, OnlyItemLinesCanBeSelected) {
  LauncherSession session;
  session.linesArrived(twoSections(), false);
  for (int line : {-1, 0, 3, 5}) {
    EXPECT_FALSE(session.selected(line)) << line;
    EXPECT_EQ(session.selectedLine(), 1) << line;
  }
  EXPECT_TRUE(session.selected(1)) << "the selected line again";
  EXPECT_EQ(session.itemLines(), (std::vector<int>{1, 2, 4}));
  EXPECT_EQ(session.lineOfItem("c"), 4);
  EXPECT_EQ(session.lineOfItem("missing"), -1);
}

TEST(LauncherSession, SelectionMovesOverItemLinesWrappingOrStoppingAtTheEnds) {
  struct Case {
    int from;
    int step;
    bool wrap;
    int to;
  };
  const Case cases[] = {
      {1, 1, true, 2},  {2, 1, true, 4},   {4, 1, true, 1},   {1, -1, true, 4},
      {1, 8, false, 4}, {4, -8, false, 1}, {2, -1, false, 1}, {4, 8, true, 2},
  };
  for (const Case& c : cases) {
    // A fresh session for each case keeps one move from becoming the start of the next.
    LauncherSession session;
    session.linesArrived(twoSections(), false);
    ASSERT_TRUE(session.selected(c.from));
    EXPECT_EQ(session.selectionMoved(c.step, c.wrap), c.to)
        << c.from << " by " << c.step << (c.wrap ? " wrapping" : "");
  }
  // With no item there is no line to return, wrapping or not, so the answer is empty instead of
  // -1.
  LauncherSession empty;
  empty.linesArrived({ListRow::header("Nothing")}, false);
  EXPECT_EQ(empty.selectionMoved(1, true), std::nullopt);
}

TEST(LauncherSession, TheActionListKeepsTheQueryAsideAndFiltersByTheTypedText) {
  LauncherSession session;
  session.typed("report");
  session.linesArrived(twoSections(), false);
  // Remembered before the list opens, so that the check after the filters can prove that none of
  // the typed texts started a search.
  const std::uint64_t generation = session.generation();

  session.actionsOpened(*session.selectedRow(), {entry("Open"), entry("Copy Path"), entry("Édit Snippet…")});
  EXPECT_TRUE(session.actionsOpen());
  EXPECT_EQ(session.query(), "");
  EXPECT_EQ(session.savedQuery(), "report");
  EXPECT_EQ(session.actionTarget()->result.item.id, "a");

  // Matching ignores case, also for "É", trims blanks and tabs at both ends and looks anywhere in
  // the title: "O" finds "Copy Path" through its second letter. A text of blanks alone trims to
  // nothing and shows every entry.
  const struct {
    const char* typed;
    std::vector<std::string> shown;
  } filters[] = {
      {"O", {"Open", "Copy Path"}},
      {"  PATH\t", {"Copy Path"}},
      {"édit", {"Édit Snippet…"}},
      {"zzz", {}},
      {" ", {"Open", "Copy Path", "Édit Snippet…"}},
  };
  for (const auto& filter : filters) {
    // The highlight is moved off 0 before each filter, otherwise the check for 0 below would pass
    // without any reset. It is 0 even when "zzz" leaves no entry.
    session.actionHighlighted(1);
    EXPECT_EQ(session.typed(filter.typed), TypedEffect::filtersActions);
    EXPECT_EQ(shownTitles(session), filter.shown) << filter.typed;
    EXPECT_EQ(session.highlightedAction(), 0) << "a new filter highlights its first entry";
  }
  EXPECT_EQ(session.generation(), generation) << "filtering the list is no search";

  session.actionsClosed(true);
  EXPECT_FALSE(session.actionsOpen());
  EXPECT_EQ(session.query(), "report");
  EXPECT_TRUE(session.shownActions().empty());
}

// The second close asks for a restore, but the list is already closed. If it acted again, the
// saved "report" would overwrite the text "op".
TEST(LauncherSession, ClosingWithoutRestoringKeepsTheFilterText) {
  LauncherSession session;
  session.typed("report");
  session.linesArrived(twoSections(), false);
  session.actionsOpened(*session.selectedRow(), {entry("Open")});
  session.typed("op");
  session.actionsClosed(false);
  EXPECT_EQ(session.query(), "op");
  session.actionsClosed(true);
  EXPECT_EQ(session.query(), "op") << "closing a closed list changes nothing";
}

TEST(LauncherSession, TheHighlightWrapsAndNamesAnEntryOnlyInsideTheList) {
  LauncherSession session;
  session.linesArrived(twoSections(), false);
  EXPECT_EQ(session.highlightedEntry(), nullptr) << "no list open";
  session.actionsOpened(*session.selectedRow(), {entry("Open"), entry("Copy"), entry("Trash")});
  // Opening highlights entry 0, so one step back wraps to index 2, "Trash". Two steps forward from
  // there give 4, and 4 modulo 3 is 1, "Copy".
  session.actionHighlightMoved(-1);
  EXPECT_EQ(session.highlightedEntry()->title, "Trash");
  session.actionHighlightMoved(2);
  EXPECT_EQ(session.highlightedEntry()->title, "Copy");
  // Setting the highlight directly does not wrap, unlike moving it. Index 3 is one past the three
  // entries and -1 is before them, and both name no entry.
  session.actionHighlighted(3);
  EXPECT_EQ(session.highlightedEntry(), nullptr);
  session.actionHighlighted(-1);
  EXPECT_EQ(session.highlightedEntry(), nullptr);
}

}  // namespace
}  // namespace vesk::launcher
