// The snippet list column: what the filter field finds, the rows' pills and previews, the
// empty texts, "+" / "−", and a long list made only as far as it is in view.
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "app/settings/snippets/snippets_pane_fixture.hpp"
#include "settings/panes/snippets/snippet_editor.hpp"
#include "settings/panes/snippets/snippet_list_column.hpp"
#include "settings/panes/snippets/snippet_row.hpp"
#include "ui/buttons.hpp"
#include "ui/list_rows.hpp"
#include "ui/plain_text_field.hpp"
#include "ui/settings_tokens.hpp"
#include "ui/tag_label.hpp"
#include "ui/token_label.hpp"

namespace vesk::testing {
namespace {

// Reads the column through its row widgets. Since rows are made only as far as they are in view,
// shown() gives the full result only for lists short enough to fit.
class SnippetListView : public SnippetsPaneTest {
 protected:
  // The names of the rows shown.
  static std::vector<std::string> shown(const SnippetListColumn& list) {
    std::vector<std::string> names;
    for (const SnippetRow* row : list.rows()) names.push_back(row->name()->text().toStdString());
    return names;
  }
  static void typeFilter(SnippetListColumn& list, const QString& text) {
    // Clearing first keeps the filter of an earlier case from running into the next; the keys then
    // go through the field one at a time, as from a user.
    list.filterField()->clear();
    QTest::keyClicks(list.filterField(), text);
  }
};

// Runs the filter through the real field, so it covers the pane's state and the clear button as
// well as the matching. The cases share one pane and run in order, and the checks after the loop
// rely on the last of them finding nothing.
TEST_F(SnippetListView, TheFilterFindsNameKeywordOrContentButNotTheTrigger) {
  model().snippetCollections.set({collection(
      "W", "Work", {snippet("d", "date", "{date}", "Today"), snippet("l", "letter", "Dear Sir,", "Letter")})});
  auto pane = show();
  SnippetListColumn& list = *pane->snippetList();
  EXPECT_FALSE(list.clearButton()->isVisible());

  struct Case {
    QString filter;
    std::vector<std::string> rows;
    bool clearShown;
  };
  // "DATE" matches the keyword "date" once trimmed and with case ignored. "ear" is found only in
  // the content "Dear Sir,". Blanks trim to an empty filter, which finds all. ";date" is what the
  // user would type to expand the first snippet, but the prefix belongs to the collection and is
  // not searched.
  const Case cases[] = {
      {"  DATE ", {"Today"}, true},
      {"ear", {"Letter"}, true},
      {"   ", {"Today", "Letter"}, true},
      {";date", {}, true},
  };
  for (const auto& c : cases) {
    typeFilter(list, c.filter);
    // The state keeps the text as typed, spaces included; trimming is left to the matching. That
    // is also why the clear button shows for a filter of blanks that hides nothing.
    EXPECT_EQ(pane->state().filter, c.filter.toStdString());
    EXPECT_EQ(shown(list), c.rows) << c.filter.toStdString();
    EXPECT_EQ(list.clearButton()->isVisible(), c.clearShown);
  }
  EXPECT_TRUE(list.emptyText()->isVisible());
  EXPECT_EQ(list.emptyText()->text(), "No matches");

  QTest::mouseClick(list.clearButton(), Qt::LeftButton);
  EXPECT_EQ(pane->state().filter, "");
  EXPECT_EQ(list.filterField()->text(), "");
  EXPECT_EQ(shown(list).size(), 2u);
  EXPECT_FALSE(list.emptyText()->isVisible());
}

TEST_F(SnippetListView, RowsShowTheTriggerAndAOneLinePreview) {
  // With both name and keyword empty, the fixture's fallback from name to keyword still gives an
  // empty name, which the row shows as "Untitled".
  auto pending = snippet("p", "", "a\nb", "");
  pending.pendingReview = true;
  pending.isEnabled = false;
  auto withSuffix = collection(
      "W", "Work",
      {snippet("c", "clip", "{clipboard}"), pending, snippet("u", "cur", "{cursor}"), snippet("n", "nl", "\n")});
  withSuffix.suffix = std::string(1, '.');  // assigning the literal trips GCC 12's -Wrestrict
  model().snippetCollections.set({withSuffix});
  auto pane = show();
  const auto& rows = pane->snippetList()->rows();
  ASSERT_EQ(rows.size(), 4u);

  ASSERT_NE(rows[0]->trigger(), nullptr);
  EXPECT_EQ(rows[0]->trigger()->text(), ";clip.");
  EXPECT_EQ(rows[0]->preview()->text(), QString::fromUtf8("\u2039clipboard\u203A"));
  EXPECT_EQ(rows[0]->badge(), nullptr);

  EXPECT_EQ(rows[1]->name()->text(), "Untitled");
  EXPECT_EQ(rows[1]->trigger(), nullptr);
  EXPECT_NE(rows[1]->badge(), nullptr);
  // This row is unnamed, disabled and pending at once, so the dimmed colour is checked for that
  // combination only.
  EXPECT_EQ(rows[1]->name()->shownColour(), tokensOf(rows[1]).fg3);
  EXPECT_EQ(rows[1]->preview()->text(), "a b");

  // "{cursor}" renders to no text at all and gets the word "Empty", while a lone line break turns
  // into a space and counts as text.
  EXPECT_EQ(rows[2]->preview()->text(), "Empty");
  EXPECT_EQ(rows[3]->preview()->text(), " ");
}

TEST_F(SnippetListView, PlusClearsTheFilterAndOpensTheNewSnippetMinusTakesItAway) {
  model().snippetCollections.set({collection("W", "Work", {snippet("d", "date", "{date}")})});
  auto pane = show();
  SnippetListColumn& list = *pane->snippetList();
  EXPECT_FALSE(list.minusButton()->isEnabled());
  // "zzz" also fails to match "New Snippet", so if "+" left the filter in place, the snippet it
  // adds would be selected but hidden.
  typeFilter(list, "zzz");
  EXPECT_TRUE(shown(list).empty());

  QTest::mouseClick(list.plusButton(), Qt::LeftButton);
  EXPECT_EQ(pane->state().filter, "");
  EXPECT_EQ(list.filterField()->text(), "");
  EXPECT_EQ(shown(list), (std::vector<std::string>{"date", "New Snippet"}));
  EXPECT_TRUE(list.rows().back()->isSelected());
  EXPECT_EQ(list.rows().back()->preview()->text(), "Empty");
  // A new snippet has no keyword yet, and without one the row makes no trigger pill, even though
  // the collection has a prefix.
  EXPECT_EQ(list.rows().back()->trigger(), nullptr);
  ASSERT_NE(pane->snippetEditor(), nullptr);
  EXPECT_EQ(pane->snippetEditor()->snippetID(), stored(0).snippets.back().id);
  EXPECT_TRUE(list.minusButton()->isEnabled());

  QTest::mouseClick(list.minusButton(), Qt::LeftButton);
  EXPECT_EQ(stored(0).snippets.size(), 1u);
  // Removing clears the selection instead of moving it to a neighbour, so the pane goes back to
  // the collection editor and "−" is disabled again.
  EXPECT_EQ(pane->snippetEditor(), nullptr);
  EXPECT_NE(pane->collectionEditor(), nullptr);
  EXPECT_FALSE(list.minusButton()->isEnabled());

  // The only snippet gone: the list says how to add one.
  QTest::mouseClick(list.rows()[0], Qt::LeftButton);
  QTest::mouseClick(list.minusButton(), Qt::LeftButton);
  EXPECT_TRUE(stored(0).snippets.empty());
  EXPECT_EQ(list.emptyText()->text(), "No snippets yet. Press + to add one.");
  EXPECT_TRUE(list.emptyText()->isVisible());
}

// Follows a list of 2000 snippets from top to middle to end, then selects and filters there. Row
// heights differ, so positions cannot come from one fixed height, and the rows in view must join
// up without gaps wherever the list is scrolled.
TEST_F(SnippetListView, ALongListMakesTheRowsInViewAndScrollingMakesTheOthers) {
  std::vector<Snippet> many;
  for (int i = 0; i < 2000; ++i) {
    // Rows of every height: with and without a trigger, with and without the review badge.
    many.push_back(snippet("s" + std::to_string(i), i % 2 ? "k" + std::to_string(i) : "", "Text " + std::to_string(i),
                           "Entry " + std::to_string(i)));
    // Together with the odd and even keywords this gives all four kinds: row 0 has only a badge,
    // row 1 only a trigger, row 2 neither and row 3 both.
    many.back().pendingReview = i % 3 == 0;
  }
  model().snippetCollections.set({collection("W", "Work", many)});
  auto pane = show();
  SnippetListColumn& list = *pane->snippetList();
  QScrollBar& scroll = *list.rowsArea()->verticalScrollBar();
  const int viewHeight = list.rowsArea()->viewport()->height();
  // Laid out as a stack of rows 2 points apart, each as high as it asks, filling the view.
  auto expectStacked = [&](const std::vector<SnippetRow*>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i]->height(), rows[i]->sizeHint().height());
      EXPECT_EQ(rows[i]->width(), list.rowsArea()->viewport()->width());
      if (i > 0) {
        // QRect::bottom() is y + height - 1, so the + 1 gives the row's real lower edge and the +
        // 2 is the gap.
        EXPECT_EQ(rows[i]->y(), rows[i - 1]->geometry().bottom() + 1 + 2);
      }
    }
    ASSERT_FALSE(rows.empty());
    // The first row starts at or above the top of the view and the last ends at or below its
    // bottom, so no blank strip is left at either end.
    EXPECT_LE(rows.front()->y(), 0);
    EXPECT_GE(rows.back()->geometry().bottom() + 1, viewHeight);
  };

  std::vector<SnippetRow*> rows = list.rows();
  // A loose bound: it leaves room for spare rows but fails if anything near all 2000 are made.
  EXPECT_LT(rows.size(), 40u);
  EXPECT_EQ(rows.front()->name()->text(), "Entry 0");
  expectStacked(rows);

  scroll.setValue(scroll.maximum() / 2);
  expectStacked(list.rows());
  scroll.setValue(scroll.maximum());
  rows = list.rows();
  EXPECT_LT(rows.size(), 40u);
  expectStacked(rows);
  EXPECT_EQ(rows.back()->name()->text(), "Entry 1999");
  // At the end of the range the last row must finish exactly at the bottom edge; a wrong total
  // height would leave a gap or cut the row off.
  EXPECT_EQ(rows.back()->geometry().bottom() + 1, viewHeight);

  // A row brought into view selects as any other, and the list stays where it was.
  QTest::mouseClick(rows.back(), Qt::LeftButton);
  EXPECT_EQ(pane->state().snippetID, "s1999");
  ASSERT_NE(pane->snippetEditor(), nullptr);
  // Selecting updates the list, and that must not throw the scroll position back to the top.
  EXPECT_EQ(scroll.value(), scroll.maximum());
  EXPECT_TRUE(list.rows().back()->isSelected());
  EXPECT_EQ(list.rows().back()->name()->text(), "Entry 1999");

  typeFilter(list, "Entry 1999");
  EXPECT_EQ(shown(list), std::vector<std::string>{"Entry 1999"});
  EXPECT_EQ(list.rows().front()->y(), 0);
  // The list shrinks from 2000 rows to one while scrolled to the end. The range has to collapse to
  // 0 with it, or the one match would lie outside the view.
  EXPECT_EQ(scroll.maximum(), 0);
}

}  // namespace
}  // namespace vesk::testing
