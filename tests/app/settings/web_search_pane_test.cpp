// The Web Searches pane: the edits by id, adding and restoring, rows that show the stored
// searches in place while typing, the keyword pill's width, and deleting by hover, context
// menu and accessibility action.
#include <QAccessible>
#include <QAction>
#include <QEnterEvent>
#include <QTest>

#include <gtest/gtest.h>

#include "app/settings/pane_fixture.hpp"
#include "settings/panes/web_searches/fallback_toggle.hpp"
#include "settings/panes/web_searches/keyword_pill.hpp"
#include "settings/panes/web_searches/web_search_edits.hpp"
#include "settings/panes/web_searches/web_search_row.hpp"
#include "ui/buttons.hpp"
#include "ui/plain_text_field.hpp"
#include "ui/settings_form.hpp"
#include "ui/token_label.hpp"
#include "ui/vesk_switch.hpp"

namespace vesk::testing {
namespace {

using Searches = std::vector<WebSearch>;

// The keyword comes from the id, so entry("B", "Maps") has the keyword "kB"; the entry starts
// enabled and not a fallback. Ids are taken as given, which lets a test build a list where two
// entries share one.
WebSearch entry(const std::string& id, const std::string& name) {
  return WebSearch{id, "k" + id, name, "https://example.org/?q={query}", true, false};
}

TEST(WebSearchPaneEdits, NewEntriesEditsAndDeletesByID) {
  const WebSearch made = newWebSearch();
  EXPECT_EQ(made.keyword, "new");
  EXPECT_EQ(made.name, "New Search");
  EXPECT_EQ(made.url, "https://example.com/search?q={query}");
  EXPECT_TRUE(made.isEnabled);
  EXPECT_FALSE(made.isFallback);
  EXPECT_EQ(made.id.size(), 36u);
  // Comparing the id with its own upper-case form passes only if it holds no lower-case letter,
  // whatever the random part is.
  EXPECT_EQ(made.id, QString::fromStdString(made.id).toUpper().toStdString());
  EXPECT_NE(newWebSearch().id, made.id);
  // The space has to arrive as %20 in place of {query}, so the query is percent-encoded and not
  // pasted in raw.
  EXPECT_EQ(made.urlFor("a b"), "https://example.com/search?q=a%20b") << "a template the launcher can fill";

  // "A" is there twice on purpose: an edit by id changes only the first match, while a removal by
  // id takes out both.
  const Searches list = {entry("A", "One"), entry("B", "Two"), entry("A", "Three")};
  const auto rename = [](WebSearch& s) { s.name = "Renamed"; };
  const auto edited = editingWebSearch(list, "A", rename);
  ASSERT_TRUE(edited);
  EXPECT_EQ((*edited)[0].name, "Renamed");
  EXPECT_EQ((*edited)[2].name, "Three") << "only the first with the id";
  // An unknown id gives an empty optional, so a caller can tell "nothing to edit" from an edited
  // list. Removal has no such signal: it returns an equal list.
  EXPECT_FALSE(editingWebSearch(list, "gone", rename));
  EXPECT_EQ(removingWebSearches(list, "A"), (Searches{entry("B", "Two")}));
  EXPECT_EQ(removingWebSearches(list, "gone"), list);
}

class WebSearchPaneTest : public PaneTest {
 protected:
  std::unique_ptr<WebSearchPane> show() { return showPane<WebSearchPane>(webSearchServices(), {900, 900}); }
  // Reads the list from the model, so the tests check what was stored and not merely what the pane
  // displays.
  const Searches& searches() { return model().settings->search.webSearches; }
  // Replaces the whole list through the settings' own modify, the same way a change from outside
  // the pane arrives. It can be called before show() or while a pane is open.
  void setSearches(Searches list) {
    model().settings.modify([&](AppSettings& s) { s.search.webSearches = std::move(list); });
  }
};

TEST_F(WebSearchPaneTest, RowsShowTheStoredSearchesAndAddSearchAppendsFreshEntries) {
  setSearches({});
  auto pane = show();
  EXPECT_TRUE(pane->rows().empty());
  EXPECT_TRUE(pane->card()->separatorLines().empty()) << "only the header row";
  EXPECT_EQ(pane->addButton()->symbol(), "plus");

  QTest::mouseClick(pane->addButton(), Qt::LeftButton);
  QTest::mouseClick(pane->addButton(), Qt::LeftButton);
  ASSERT_EQ(searches().size(), 2u);
  for (const WebSearch& added : searches()) {
    EXPECT_EQ(added.keyword, "new");
    EXPECT_EQ(added.name, "New Search");
    EXPECT_TRUE(added.isEnabled);
    EXPECT_FALSE(added.isFallback);
  }
  // The two entries are alike in all but the id, and edits and deletes find their entry by it; a
  // repeated id would make the second row edit the first entry.
  EXPECT_NE(searches()[0].id, searches()[1].id);
  ASSERT_EQ(pane->rows().size(), 2u);
  WebSearchRow* row = pane->rows()[1];
  EXPECT_EQ(row->keywordField()->text(), "new");
  EXPECT_EQ(row->nameField()->text(), "New Search");
  EXPECT_EQ(row->urlField()->text(), "https://example.com/search?q={query}");
  EXPECT_TRUE(row->enableSwitch()->isChecked());
  EXPECT_EQ(row->enableSwitch()->accessibleName(), "Enable New Search");
  // The rows are there right after the clicks, but the separators are counted only once pending
  // events have run. Two entries give two lines, one above each row, since the header row comes
  // first.
  QApplication::processEvents();
  EXPECT_EQ(pane->card()->separatorLines().size(), 2u);
}

TEST_F(WebSearchPaneTest, RestoreDefaultsGivesExactlyTheBuiltInList) {
  // Starts from a copy of the defaults and changes each kind of editable field, then adds an extra
  // entry, so restoring has to replace the list and not just fill gaps. The indexes need at least
  // three defaults.
  Searches edited = WebSearch::defaults();
  edited[0].name = "Mine";
  edited[0].keyword = "";
  edited[0].isEnabled = !edited[0].isEnabled;
  edited[1].isFallback = !edited[1].isFallback;
  edited[2].url = "https://x";
  edited.push_back(newWebSearch());
  setSearches(edited);
  auto pane = show();
  QTest::mouseClick(pane->restoreButton(), Qt::LeftButton);
  EXPECT_EQ(searches(), WebSearch::defaults());
  ASSERT_EQ(pane->rows().size(), WebSearch::defaults().size());
  EXPECT_EQ(pane->rows()[0]->nameField()->text(), QString::fromStdString(WebSearch::defaults()[0].name));

  QTest::mouseClick(pane->restoreButton(), Qt::LeftButton);
  EXPECT_EQ(searches(), WebSearch::defaults()) << "unchanged list stays equal";
}

TEST_F(WebSearchPaneTest, TypingWritesEachKeystrokeAndKeepsTheFieldItsFocusAndCursor) {
  setSearches({entry("A", "Docs"), entry("B", "Maps")});
  auto pane = show();
  WebSearchRow* row = pane->rows()[1];
  PlainTextField* name = row->nameField();
  // A widget has keyboard focus only while its window is active, so the hasFocus() check below
  // depends on this.
  pane->activateWindow();
  name->setFocus();
  // 4 is the end of "Maps", so three typed letters give "Mapsabc" and leave the cursor at 7.
  name->setCursorPosition(4);
  // Counting starts after the list is set up, so the 3 expected below are one write per key and
  // nothing else.
  countSettingsWrites();
  QTest::keyClicks(name, "abc");
  EXPECT_EQ(settingsWrites(), 3);
  EXPECT_EQ(searches()[1].name, "Mapsabc");
  EXPECT_EQ(searches()[0].name, "Docs");
  // Compares pointers: the same row object must still be in place, as a rebuilt one would lose the
  // focus and cursor of the field being typed in.
  EXPECT_EQ(pane->rows()[1], row) << "the row is not rebuilt";
  EXPECT_TRUE(name->hasFocus());
  EXPECT_EQ(name->cursorPosition(), 7);
  EXPECT_EQ(row->fallbackToggle()->accessibleName(), "Use Mapsabc as a fallback");

  // Keyword and address go to their own fields; a change from elsewhere shows in place.
  EXPECT_EQ(row->urlField()->cursorPosition(), 0) << "a long address shows its beginning";
  for (auto [field, typed] : {std::pair{row->keywordField(), "x"}, std::pair{row->urlField(), "&y"}}) {
    // The address field's cursor is at 0, so without the End key "&y" would land in front of the
    // address.
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClicks(field, typed);
  }
  EXPECT_EQ(searches()[1].keyword, "kBx");
  EXPECT_EQ(searches()[1].url, "https://example.org/?q={query}&y");
  model().settings.modify([](AppSettings& s) { s.search.webSearches[1].name = "Atlas"; });
  EXPECT_EQ(name->text(), "Atlas");
  EXPECT_EQ(pane->rows()[1], row);
}

TEST_F(WebSearchPaneTest, AnAddressTooLongForItsFieldEndsInAnEllipsisUntilItIsEdited) {
  setSearches(WebSearch::defaults());
  auto pane = show();
  PlainTextField* longest = nullptr;
  for (WebSearchRow* row : pane->rows()) {
    // The strict comparison keeps the first of several equally long addresses.
    if (!longest || row->urlField()->text().size() > longest->text().size()) longest = row->urlField();
  }
  ASSERT_NE(longest, nullptr);
  ASSERT_TRUE(longest->text().contains("wikipedia")) << longest->text().toStdString();
  longest->setFixedWidth(160);  // the column of a narrow Settings window
  const QString shown = longest->displayedText();
  // Only the displayed text is shortened. With the one-character ellipsis chopped off, the rest
  // must be a prefix of text(), which stays whole.
  ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
  EXPECT_TRUE(longest->text().startsWith(shown.chopped(1))) << "the beginning shows";
  EXPECT_LE(longest->fontMetrics().horizontalAdvance(shown), longest->width());

  // A text that fits shows whole; in focus the whole address is there to edit.
  PlainTextField* name = pane->rows()[0]->nameField();
  EXPECT_EQ(name->displayedText(), name->text());
  pane->activateWindow();
  longest->setFocus();
  ASSERT_TRUE(longest->hasFocus());
  EXPECT_EQ(longest->displayedText(), longest->text());
}

TEST_F(WebSearchPaneTest, AnEditOfAnEntryThatIsGoneWritesNothing) {
  setSearches({entry("A", "Docs")});
  auto pane = show();
  WebSearchRow* row = pane->rows()[0];
  setSearches({entry("B", "Maps")});  // the row is on its way out
  // Counting starts after the list was replaced, so any write counted comes from the old row. Its
  // id "A" no longer matches an entry, and "B" must not be changed in its place.
  countSettingsWrites();
  QTest::keyClicks(row->nameField(), "z");
  QTest::mouseClick(row->fallbackToggle(), Qt::LeftButton);
  EXPECT_EQ(settingsWrites(), 0);
  EXPECT_EQ(searches(), (Searches{entry("B", "Maps")}));
}

TEST_F(WebSearchPaneTest, TheSwitchAndTheFallbackMarkWriteTheirFlags) {
  setSearches({entry("A", "Docs")});
  auto pane = show();
  WebSearchRow* row = pane->rows()[0];
  FallbackToggle* fallback = row->fallbackToggle();
  EXPECT_EQ(fallback->symbol(), std::string("circle"));
  EXPECT_EQ(fallback->accessibleDescription(), "Off");
  QTest::mouseClick(fallback, Qt::LeftButton);
  EXPECT_TRUE(searches()[0].isFallback);
  // The state is told by the symbol and the accessible description; the accessible name stays the
  // same in both states.
  EXPECT_EQ(fallback->symbol(), std::string("checkmark.circle.fill"));
  EXPECT_EQ(fallback->accessibleName(), "Use Docs as a fallback");
  EXPECT_EQ(fallback->accessibleDescription(), "On");
  QTest::mouseClick(row->enableSwitch(), Qt::LeftButton);
  EXPECT_FALSE(searches()[0].isEnabled);
  EXPECT_FALSE(row->enableSwitch()->isChecked());
}

TEST_F(WebSearchPaneTest, TheKeywordPillIsAsWideAsItsKeywordBetweenThePlaceholderAndTheCap) {
  setSearches({entry("A", "Empty"), entry("B", "Short"), entry("C", "Long"), entry("D", "Longer")});
  // entry() derives a keyword from the id, so the lengths this test needs are set afterwards.
  model().settings.modify([](AppSettings& s) {
    s.search.webSearches[0].keyword = "";
    s.search.webSearches[1].keyword = "kw";
    s.search.webSearches[2].keyword = "averyveryverylongkeyword";
    s.search.webSearches[3].keyword = "averyveryverylongkeywordindeed";
  });
  auto pane = show();
  const auto width = [&](std::size_t i) { return pane->rows()[i]->keywordPill()->width(); };
  EXPECT_EQ(pane->rows()[0]->keywordField()->placeholderText(), "kw");
  EXPECT_EQ(pane->rows()[0]->keywordField()->text(), "");
  EXPECT_EQ(width(0), width(1)) << "an empty keyword keeps the width of kw";
  EXPECT_EQ(width(2), width(3)) << "capped";
  EXPECT_EQ(width(2), 70 + 4 + 14) << "the cap, the field's own margins and the pill's insets";

  struct Case {
    int keyword, placeholder, expected;
  };
  // The cases follow the wider of the two widths plus 6, held at 70: 10 against 16 gives 16 + 6 =
  // 22, 30 gives 36, 64 reaches 70 exactly and 200 stays there.
  for (const Case& c : {Case{0, 16, 22}, Case{10, 16, 22}, Case{30, 16, 36}, Case{64, 16, 70}, Case{200, 16, 70}}) {
    EXPECT_EQ(keywordTextWidth(c.keyword, c.placeholder), c.expected) << c.keyword;
  }
}

TEST_F(WebSearchPaneTest, DeleteShowsOnHoverAndIsInTheContextMenuAndTheAccessibilityActions) {
  setSearches({entry("A", "Docs"), entry("B", "Maps"), entry("A", "Docs again")});
  auto pane = show();
  WebSearchRow* row = pane->rows()[1];
  RemoveButton* remove = row->removeButton();
  EXPECT_FALSE(remove->isVisible());
  // The enter event is sent straight to the row, so the test does not depend on where the real
  // pointer is.
  QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
  QApplication::sendEvent(row, &enter);
  EXPECT_TRUE(remove->isVisible());
  EXPECT_EQ(remove->accessibleName(), "Delete Maps");
  // QRect::right() is left + width - 1, hence the extra 1: in a row 600 wide the button's last
  // pixel is 593, leaving 594 to 599 free.
  EXPECT_EQ(remove->geometry().right(), row->width() - 6 - 1) << "6 points from the trailing edge";
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(row, &leave);
  EXPECT_FALSE(remove->isVisible());

  // With this policy Qt builds the context menu from the widget's own actions, so the single
  // action checked below is the whole menu.
  ASSERT_EQ(row->contextMenuPolicy(), Qt::ActionsContextMenu);
  ASSERT_EQ(row->actions().size(), 1);
  EXPECT_EQ(row->actions()[0]->text(), "Delete");

  // Deleting a row whose id others share removes all of them.
  pane->rows()[2]->deleteAction()->trigger();
  EXPECT_EQ(searches(), (Searches{entry("B", "Maps")}));
  // The store changes as soon as the action triggers; pending events are run before the rows are
  // counted, and the remaining row is then fetched anew.
  QApplication::processEvents();
  ASSERT_EQ(pane->rows().size(), 1u);

  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(pane->rows()[0]);
  // Either interface can be null, so both are asserted before they are used.
  ASSERT_NE(accessible, nullptr);
  ASSERT_NE(accessible->actionInterface(), nullptr);
  EXPECT_TRUE(accessible->actionInterface()->actionNames().contains("Delete"));
  accessible->actionInterface()->doAction("Delete");
  EXPECT_TRUE(searches().empty());
}

}  // namespace
}  // namespace vesk::testing
