// Folder lists: how picked folders are stored, and the rows inside a card with their empty
// text, remove buttons, middle-shortened paths and the add action.
#include <QApplication>
#include <QLayout>
#include <QTest>

#include <gtest/gtest.h>

#include "app/settings/settings_fixture.hpp"
#include "foundation/path_text.hpp"
#include "platform/testing/scripted_file_picker.hpp"
#include "settings/lists/folder_paths.hpp"
#include "settings/lists/path_list_editor.hpp"
#include "settings/lists/path_list_row.hpp"
#include "ui/buttons.hpp"
#include "ui/follow_published.hpp"
#include "ui/list_rows.hpp"
#include "ui/settings_form.hpp"
#include "ui/token_label.hpp"

namespace vesk::testing {
namespace {

using Paths = std::vector<std::string>;
using Picked = std::vector<std::filesystem::path>;

// Follows picked folders from their stored form to the rows on screen. The first test calls
// addingFolders with a fixed home, and the others click through a PathListEditor in a card. A
// click on add asks the scripted picker, the editor writes the new list through its binding, and
// publishing that list calls refresh, which updates the rows. The fixture counts the writes made
// through the binding, so a test can tell an untouched list from one written again unchanged.
TEST(PathListEditorPaths, PickedFoldersAreStoredWithTheHomeAsTildeAndNeverTwice) {
  struct Case {
    const char* what;
    Paths list;
    Picked chosen;
    Paths expected;
  };
  // Folders are compared in their stored form. In the case with several, /home/ann becomes ~,
  // which is listed already, and the second /srv/b repeats the first, so two of the four are
  // added. A full path in the list does not equal its tilde form, so picking /home/ann/Music adds
  // ~/Music beside it. /home/annex stays whole because the home must match up to a folder
  // boundary.
  const Case cases[] = {
      {"inside the home", {}, {"/home/ann/Documents"}, {"~/Documents"}},
      {"the home itself", {}, {"/home/ann"}, {"~"}},
      {"elsewhere", {}, {"/srv/photos"}, {"/srv/photos"}},
      {"a name that only starts like the home", {}, {"/home/annex"}, {"/home/annex"}},
      {"several, in the picker's order", {"~"}, {"/srv/b", "/home/ann", "/srv/a", "/srv/b"}, {"~", "/srv/b", "/srv/a"}},
      {"spelt out in full beside the tilde form",
       {"/home/ann/Music"},
       {"/home/ann/Music"},
       {"/home/ann/Music", "~/Music"}},
      {"duplicates already there stay", {"/x", "/x"}, {"/x"}, {"/x", "/x"}},
      {"nothing picked", {"~"}, {}, {"~"}},
  };
  for (const Case& c : cases) EXPECT_EQ(addingFolders(c.list, c.chosen, "/home/ann"), c.expected) << c.what;
  EXPECT_EQ(addingFolders({}, {"/home/ann/Documents"}, "/home/ann/"), (Paths{"~/Documents"})) << "a home with a slash";
}

// An editor inside a card over a published list, kept up to date the way a pane does.
class PathListEditorTest : public ::testing::Test {
 protected:
  void show(const Paths& paths, const QString& emptyText = "Nothing excluded.") {
    // Set directly and not through the binding, so filling the list at the start leaves writes_ at
    // 0.
    list_.set(paths);
    card_ = std::make_unique<SettingsCard>();
    Binding<Paths> binding{[this] { return list_.get(); },
                           [this](const Paths& paths) {
                             ++writes_;
                             list_.set(paths);
                           }};
    editor_ = new PathListEditor(*card_, binding, emptyText, {symbols_, picker_});
    // Without this the editor would write to the list but keep showing the old rows.
    followPublished(*card_, list_, [this] { editor_->refresh(); });
    card_->resize(420, 400);
    card_->show();
    QApplication::processEvents();
  }
  // at() throws for a missing row, so a wrong index fails the test instead of reading past the
  // end.
  PathListRow* row(std::size_t i) const { return editor_->rows().at(i); }
  void clickAdd() { QTest::mouseClick(editor_->addRow()->button(), Qt::LeftButton); }

  RecordingSymbolIcons symbols_;
  ScriptedFilePicker picker_;
  Published<Paths> list_;
  int writes_ = 0;
  // Declared after the icons, the picker and the list, so the card goes first and its widgets
  // never outlive what they refer to.
  std::unique_ptr<SettingsCard> card_;
  PathListEditor* editor_ = nullptr;
};

TEST_F(PathListEditorTest, PickedFoldersAreAppendedAsStoredAndAListedOneAddsNothing) {
  // The editor shortens paths by the real home, so the test has to build its paths from the same
  // one.
  const std::string home = path::homeDirectory();
  show({"/srv/photos"});
  // Four folders are picked and three are new: the first two are stored as ~/Documents and ~,
  // /srv/photos is listed already, and /opt/Tools is kept as it is.
  picker_.chosen = {home + "/Documents", home, "/srv/photos", "/opt/Tools"};
  clickAdd();
  ASSERT_EQ(picker_.requests.size(), 1u);
  EXPECT_EQ(picker_.requests[0].kind, PickRequest::Kind::folders);
  EXPECT_TRUE(picker_.requests[0].severalAtOnce);
  EXPECT_EQ(list_.get(), (Paths{"/srv/photos", "~/Documents", "~", "/opt/Tools"}));
  ASSERT_EQ(editor_->rows().size(), 4u);
  EXPECT_EQ(row(1)->label()->text(), "~/Documents") << "shown as stored";
  EXPECT_EQ(row(1)->removeButton()->accessibleName(), "Remove ~/Documents");

  // Cancelling, or picking only what is listed, writes nothing.
  const int before = writes_;
  picker_.chosen = {};
  clickAdd();
  picker_.chosen = {home + "/Documents", "/srv/photos"};
  clickAdd();
  EXPECT_EQ(writes_, before);
}

TEST_F(PathListEditorTest, TheEmptyTextShowsExactlyWhileTheListIsEmpty) {
  show({}, "Add at least one folder.");
  EXPECT_EQ(editor_->emptyText()->text(), "Add at least one folder.");
  EXPECT_TRUE(editor_->emptyRow()->isVisible());
  EXPECT_TRUE(editor_->addRow()->isVisible());
  EXPECT_EQ(editor_->addRow()->button()->text(), QString::fromUtf8("+ Add Folder\u2026"));
  // Two visible rows need one line between them.
  EXPECT_EQ(card_->separatorLines().size(), 1u) << "the empty text and the add row";

  picker_.chosen = {"/srv/photos"};
  clickAdd();
  EXPECT_FALSE(editor_->emptyRow()->isVisible());
  EXPECT_EQ(card_->layout()->itemAt(card_->layout()->count() - 1)->widget(), editor_->addRow()) << "add row stays last";

  QTest::mouseClick(row(0)->removeButton(), Qt::LeftButton);
  EXPECT_TRUE(list_.get().empty());
  EXPECT_TRUE(editor_->emptyRow()->isVisible());
}

TEST_F(PathListEditorTest, OneRemoveClickTakesOutEveryEqualEntryInOneWrite) {
  show({"~/Work", "/srv/photos", "~/Work"});
  // The click is on the third row, yet the equal first row has to go too: removal goes by the text
  // and not by the index. One write for both means that subscribers never see a list with only one
  // of them gone.
  QTest::mouseClick(row(2)->removeButton(), Qt::LeftButton);
  EXPECT_EQ(list_.get(), (Paths{"/srv/photos"}));
  EXPECT_EQ(writes_, 1);
  QApplication::processEvents();  // the old rows go once their clicks are over
  EXPECT_EQ(editor_->rows().size(), 1u);
}

TEST_F(PathListEditorTest, ALongPathIsShortenedInTheMiddle) {
  // 105 characters in all, far more than a card 260 wide can show.
  const std::string path = "/srv/archive/" + std::string(40, 'x') + "/" + std::string(40, 'y') + "/LastFolder";
  show({path});
  // Narrowed after it was shown, so the label has to shorten its text again on a resize.
  card_->resize(260, 200);
  QApplication::processEvents();
  // shownText() is what is painted and text() is the full path. Both ends have to survive, since
  // the start tells where the folder lies and the end which one it is.
  const QString shown = row(0)->label()->shownText();
  EXPECT_LT(shown.size(), static_cast<qsizetype>(path.size()));
  EXPECT_TRUE(shown.startsWith("/srv")) << shown.toStdString();
  EXPECT_TRUE(shown.endsWith("LastFolder")) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
  EXPECT_EQ(row(0)->label()->text().toStdString(), path) << "the stored text itself is untouched";
}

}  // namespace
}  // namespace vesk::testing
