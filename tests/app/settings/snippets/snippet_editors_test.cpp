// The two editors of the Snippets pane: the collection editor with its excluded applications
// and the snippet editor with its chips, review banner, preview heading and switches. Both
// stay in place while the user types.
#include <QTest>

#include <gtest/gtest.h>

#include "app/settings/snippets/snippets_pane_fixture.hpp"
#include "settings/lists/app_list_row.hpp"
#include "settings/panes/agents/selectable_label.hpp"
#include "settings/panes/snippets/collection_editor.hpp"
#include "settings/panes/snippets/snippet_editor.hpp"
#include "settings/panes/snippets/snippet_list_column.hpp"
#include "settings/panes/snippets/snippet_row.hpp"
#include "settings/panes/snippets/snippet_text_edit.hpp"
#include "settings/panes/snippets/token_chip.hpp"
#include "ui/buttons.hpp"
#include "ui/list_rows.hpp"
#include "ui/plain_text_field.hpp"
#include "ui/review.hpp"
#include "ui/settings_form.hpp"
#include "ui/token_label.hpp"
#include "ui/vesk_switch.hpp"

namespace vesk::testing {
namespace {

// Opens the pane on a single snippet. The collection is stored before show() builds the pane, and
// the click on its row is what brings up the snippet editor: until a snippet is selected, the pane
// shows the collection editor instead.
class SnippetEditorView : public SnippetsPaneTest {
 protected:
  // The pane with snippet `id` of collection "W" open.
  std::unique_ptr<SnippetsPane> open(const Snippet& s, const std::string& prefix = ";",
                                     const std::string& suffix = "") {
    auto work = collection("W", "Work", {s});
    work.prefix = prefix;
    work.suffix = suffix;
    model().snippetCollections.set({work});
    auto pane = show();
    QTest::mouseClick(pane->snippetList()->rows().at(0), Qt::LeftButton);
    return pane;
  }
  // Reads the model rather than a widget, so a test sees what the editor really wrote. The at()
  // calls throw when the snippet is gone, which ends the test instead of reading past the vector.
  const Snippet& storedSnippet() { return stored(0).snippets.at(0); }
};

TEST_F(SnippetEditorView, ChipsAppendAtTheEndAndThePreviewFollows) {
  auto pane = open(snippet("s", "today", "Today is"));
  SnippetEditor* editor = pane->snippetEditor();
  ASSERT_NE(editor, nullptr);
  ASSERT_EQ(editor->chips().size(), 10u);
  EXPECT_EQ(editor->chips()[0]->text(), "{date}");
  EXPECT_EQ(editor->chips()[0]->toolTip(), "Insert {date}");
  // The caret is moved to the front to tell appending from inserting at the caret: the latter
  // would store "{date}Today is".
  editor->textEdit()->moveCursor(QTextCursor::Start);

  QTest::mouseClick(editor->chips()[0], Qt::LeftButton);
  EXPECT_EQ(storedSnippet().content, "Today is{date}");
  EXPECT_EQ(editor->textEdit()->toPlainText(), "Today is{date}");
  EXPECT_EQ(pane->snippetEditor(), editor) << "the editor is kept while its snippet stays selected";
  // The rendered date depends on the day and locale, so only the disappearance of the raw token is
  // checked.
  EXPECT_FALSE(editor->preview()->text().contains("{date}"));

  // {cursor} renders to nothing: the preview holds one space.
  model().updateCollection("W", [](SnippetCollection& c) { c.snippets[0].content = "{cursor}"; });
  EXPECT_EQ(editor->preview()->text(), " ");
  // This change came through the model, not from a key or a chip, so the open editor must also
  // follow writes made elsewhere.
  EXPECT_EQ(editor->textEdit()->toPlainText(), "{cursor}");
}

// Approval takes two writes, and both the banner and the Enabled switch follow the stored flags.
// While the review is pending, the switch is locked and the banner is the way to enable the
// snippet.
TEST_F(SnippetEditorView, APendingSnippetIsApprovedFromItsBanner) {
  auto s = snippet("s", "sig", "Best");
  s.pendingReview = true;
  s.isEnabled = false;
  s.createdByAgent = true;
  auto pane = open(s, ";", ".");
  SnippetEditor* editor = pane->snippetEditor();
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->banner()->isVisible());
  EXPECT_FALSE(editor->enabledRow()->control()->isEnabled());
  // The trigger is prefix, keyword and suffix joined: ";" + "sig" + "." gives ";sig.".
  EXPECT_EQ(editor->headingText(), QString::fromUtf8("Preview \u00B7 what ;sig. expands to"));
  EXPECT_EQ(editor->suffixText()->text(), ".");
  EXPECT_TRUE(editor->suffixText()->isVisible());

  // Declared before the subscription's handle, so it is destroyed after the handle and the
  // callback's reference stays valid for as long as the handle lives.
  std::vector<std::pair<bool, bool>> writes;  // (pendingReview, isEnabled) at each publish
  auto counter = model().snippetCollections.subscribe([&](const std::vector<SnippetCollection>& all) {
    if (!all.empty() && !all[0].snippets.empty())
      writes.emplace_back(all[0].snippets[0].pendingReview, all[0].snippets[0].isEnabled);
  });
  // Drops anything recorded while subscribing, so that the list holds the publishes of the
  // approval alone.
  writes.clear();
  QTest::mouseClick(editor->banner()->approveButton(), Qt::LeftButton);
  // The order matters: pendingReview is lifted first while the snippet is still off, then
  // isEnabled is set. One combined write would record only {false, true}, and enabling first would
  // record {true, true}.
  EXPECT_EQ(writes, (std::vector<std::pair<bool, bool>>{{false, false}, {false, true}}));
  EXPECT_FALSE(editor->banner()->isVisible());
  EXPECT_TRUE(editor->enabledRow()->control()->isEnabled());
  EXPECT_TRUE(editor->enabledRow()->control()->isChecked());
  // Approval keeps the mark of where the snippet came from; only the two review flags change.
  EXPECT_TRUE(storedSnippet().createdByAgent);
}

// Each key publishes the model, and the pane reacts to that publish while the user is still
// typing. If it rebuilt the editor, the focus would be lost and the later keys would miss the
// field.
TEST_F(SnippetEditorView, TypingWritesAsTypedAndKeepsTheFieldFocused) {
  auto pane = open(snippet("s", "", "x", "Old"));
  SnippetEditor* editor = pane->snippetEditor();
  ASSERT_NE(editor, nullptr);
  // With an empty keyword there is no trigger to name, so the heading is the bare word.
  EXPECT_EQ(editor->headingText(), "Preview");
  // QApplication::focusWidget() reports a widget only while its window is active, so the focus
  // check below needs this.
  pane->window()->activateWindow();
  editor->nameField()->setFocus();
  // With "Old" selected the first key replaces it; otherwise the typed text would be joined to the
  // old name.
  editor->nameField()->selectAll();
  QTest::keyClicks(editor->nameField(), "New name");
  EXPECT_EQ(storedSnippet().name, "New name");
  EXPECT_EQ(pane->snippetEditor(), editor);
  EXPECT_EQ(QApplication::focusWidget(), editor->nameField());
  EXPECT_EQ(editor->nameField()->text(), "New name");

  editor->keywordField()->setFocus();
  QTest::keyClicks(editor->keywordField(), " sig ");
  EXPECT_EQ(storedSnippet().keyword, " sig ");
  // The keyword is stored untrimmed, so the trigger is "; sig " and two spaces stand before
  // "expands": one from the keyword and one from the heading.
  EXPECT_EQ(editor->headingText(), QString::fromUtf8("Preview \u00B7 what ; sig  expands to"));

  // The switches of all snippets write the settings.
  QTest::mouseClick(editor->wordBoundaryRow()->control(), Qt::LeftButton);
  // Compared with the switch rather than a fixed value, so the check holds whatever the setting's
  // default is.
  EXPECT_EQ(model().settings->snippets.requireWordBoundary, editor->wordBoundaryRow()->control()->isChecked());
  QTest::mouseClick(editor->autoExpandRow()->control(), Qt::LeftButton);
  // One click has to end at off, so this relies on autoExpands being on by default: the fixture's
  // snippet() does not set it.
  EXPECT_FALSE(storedSnippet().autoExpands);
}

class CollectionEditorView : public SnippetsPaneTest {};

// No row is clicked here: coming on screen selects the first collection, and with no snippet
// selected the pane shows its editor.
TEST_F(CollectionEditorView, FieldsWriteAsTypedAndTheEditorStays) {
  model().snippetCollections.set({collection("W", "Work")});
  auto pane = show();
  CollectionEditor* editor = pane->collectionEditor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->prefixField()->text(), ";");
  EXPECT_EQ(editor->prefixField()->placeholderText(), "e.g. ;");
  EXPECT_EQ(editor->suffixField()->placeholderText(), "none");

  editor->nameField()->setFocus();
  editor->nameField()->selectAll();
  QTest::keyClick(editor->nameField(), Qt::Key_Backspace);
  EXPECT_EQ(stored(0).name, "");
  // An emptied name is stored as "", and only the heading falls back to a general word.
  EXPECT_EQ(editor->heading()->text(), "Collection");
  QTest::keyClicks(editor->nameField(), "Team");
  EXPECT_EQ(stored(0).name, "Team");
  EXPECT_EQ(pane->collectionEditor(), editor);
  EXPECT_EQ(QApplication::focusWidget(), editor->nameField());

  editor->prefixField()->setFocus();
  // end(false) puts the caret after ";" without selecting it, so the space is added and does not
  // replace the prefix.
  editor->prefixField()->end(false);
  QTest::keyClicks(editor->prefixField(), " ");
  EXPECT_EQ(stored(0).prefix, "; ");

  QTest::mouseClick(editor->enabledRow()->control(), Qt::LeftButton);
  EXPECT_FALSE(stored(0).isEnabled);
}

class BundleIDListEditor : public SnippetsPaneTest {};

// Each remove button belongs to a position and an id as drawn, and removes only while the list
// still has that id there. Only one of the three ids is installed, so the rows cover both an id
// shown by itself and a name with the id as detail.
TEST_F(BundleIDListEditor, RowsShowNameAndIdAndAStalePositionRemovesNothing) {
  catalog_.install("org.gnome.TextEditor", "Text Editor.app", "text-editor");
  const auto editorFile = catalog_.application("org.gnome.TextEditor")->file;
  auto work = collection("W", "Work");
  work.excludedBundleIDs = {"a.one", "org.gnome.TextEditor", "c.three"};
  model().snippetCollections.set({work});
  auto pane = show();
  AppListRows& apps = *pane->collectionEditor()->excludedApps();
  ASSERT_EQ(apps.rows().size(), 3u);
  EXPECT_EQ(apps.rows()[0]->name()->text(), "a.one");
  EXPECT_EQ(apps.rows()[1]->name()->text(), "Text Editor");
  ASSERT_NE(apps.rows()[1]->detail(), nullptr);
  EXPECT_EQ(apps.rows()[1]->detail()->text(), "org.gnome.TextEditor");
  EXPECT_EQ(apps.addRow()->button()->text(), QString::fromUtf8("+ Add App\u2026"));

  // Adding: an id already listed is not added again.
  picker_.chosen = {editorFile};
  QTest::mouseClick(apps.addRow()->button(), Qt::LeftButton);
  // The chosen file resolves to org.gnome.TextEditor, which is already the second entry, so the
  // count stays at three.
  EXPECT_EQ(stored(0).excludedBundleIDs.size(), 3u);

  // The list changed after the rows were drawn: the second row's position holds another id.
  RemoveButton* second = apps.rows()[1]->removeButton();
  // The button taken above was drawn for org.gnome.TextEditor at position 1. After this write
  // position 1 holds "a.one", so a removal by position alone would take out the wrong application.
  model().updateCollection("W", [](SnippetCollection& c) { c.excludedBundleIDs = {"org.gnome.TextEditor", "a.one"}; });
  second->click();
  EXPECT_EQ(stored(0).excludedBundleIDs, (std::vector<std::string>{"org.gnome.TextEditor", "a.one"}));

  // Removing the second of the rows now drawn leaves the first.
  ASSERT_EQ(apps.rows().size(), 2u);
  // The rows are read again after the update, so this button carries position 1 with "a.one" and
  // its removal goes through.
  apps.rows()[1]->removeButton()->click();
  EXPECT_EQ(stored(0).excludedBundleIDs, (std::vector<std::string>{"org.gnome.TextEditor"}));
}

}  // namespace
}  // namespace vesk::testing
