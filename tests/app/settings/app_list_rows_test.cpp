// Application lists: the list edits and display names, and the rows over a temporary XDG
// data folder with their icons, names, remove buttons and the add action.
#include <QAbstractButton>
#include <QApplication>
#include <QLayout>
#include <QTest>

#include <gtest/gtest.h>

#include "app/settings/settings_fixture.hpp"
#include "app/settings/xdg_applications_fixture.hpp"
#include "platform/testing/fake_icon_theme.hpp"
#include "platform/testing/scripted_file_picker.hpp"
#include "platform/xdg/xdg_app_catalog.hpp"
#include "settings/lists/app_display_name.hpp"
#include "settings/lists/app_list_row.hpp"
#include "settings/lists/app_list_rows.hpp"
#include "settings/lists/list_edits.hpp"
#include "settings/lists/settings_app_icon.hpp"
#include "ui/buttons.hpp"
#include "ui/follow_published.hpp"
#include "ui/list_rows.hpp"
#include "ui/settings_form.hpp"
#include "ui/token_label.hpp"

namespace vesk::testing {
namespace {

using Ids = std::vector<std::string>;

// Checks the list edits and display names as plain functions first, then the row widgets built on
// them. In the widget tests a click on a remove or add button goes through the binding's setter,
// which counts the write and sets the published list; that in turn refreshes the rows. Names come
// from a real catalog over temporary folders, while the icons and the file picker are scripted by
// each test.
TEST(AppListRowsEdits, AppendsOnlyWhatIsAbsentAndRemovesEveryEqualEntry) {
  struct Case {
    Ids list, chosen, expected;
  };
  // Ids already listed keep their places and new ones follow in the order chosen: {b} with {a, b,
  // c} gives {b, a, c}. A repeat within the choice counts once, so {a} with {c, c, a} gives {a,
  // c}.
  const Case appends[] = {
      {{}, {"a", "b"}, {"a", "b"}},
      {{"b"}, {"a", "b", "c"}, {"b", "a", "c"}},
      {{"a"}, {"c", "c", "a"}, {"a", "c"}},
      {{"a", "a"}, {}, {"a", "a"}},  // duplicates already there stay
  };
  for (const Case& c : appends) EXPECT_EQ(appendingAbsent(c.list, c.chosen), c.expected);
  // The remaining ids keep their order, and an id that is not in the list changes nothing.
  EXPECT_EQ(removingEvery({"a", "b", "a", "c"}, "a"), (Ids{"b", "c"}));
  EXPECT_EQ(removingEvery({"a", "b"}, "x"), (Ids{"a", "b"}));
}

TEST(AppListRowsEdits, NamesDropEveryDotAppAndUnknownIdsShowThemselves) {
  const auto named = [](const std::string& name) { return CatalogApplication{name, "", "/x.desktop"}; };
  EXPECT_EQ(appDisplayName("org.example.Mail", named("Mail.app")), "Mail");
  EXPECT_EQ(appDisplayName("x", named("Foo.app Beta.app Tools")), "Foo Beta Tools");
  EXPECT_EQ(appDisplayName("x", named("Web.App")), "Web.App") << "case matters";
  // Without the dot there is nothing to cut, even though the name begins with the same letters.
  EXPECT_EQ(appDisplayName("x", named("Apps")), "Apps");
  EXPECT_EQ(appDisplayName("org.example.Gone", std::nullopt), "org.example.Gone");
}

// Rows inside a card over a published list, kept up to date the way a pane does.
class AppListRowsTest : public XdgApplicationsTest {
 protected:
  AppListRowsTest() {
    // The three entries go into three different folders, so the rows depend on the catalog
    // searching each of them. They are written before show(), because the rows look their ids up
    // when they are built.
    editor_ = writeDesktopEntry(system() / "org.example.Editor.desktop", "Name=Editor\nIcon=accessories-text-editor\n");
    tool_ = writeDesktopEntry(vendor() / "vendor/tool.desktop", "Name=Vendor Tool\n");
    listed_ = writeDesktopEntry(user() / "org.example.Listed.desktop", "Name=Listed\n");
    QPixmap picture(18, 18);
    picture.fill(Qt::red);
    // The editor's icon is the only one put into the theme here; a test that needs another adds it
    // before calling show().
    icons_.icons["accessories-text-editor"] = QIcon(picture);
  }

  // Shows `ids` in a card; every write counts.
  void show(const Ids& ids) {
    // Sets the list directly and not through the binding, so writes_ counts only the edits made by
    // the rows.
    list_.set(ids);
    card_ = std::make_unique<SettingsCard>();
    Binding<Ids> binding{[this] { return list_.get(); },
                         [this](const Ids& ids) {
                           ++writes_;
                           list_.set(ids);
                         }};
    rows_ = new AppListRows(*card_, binding, {catalog_, icons_, symbols_, picker_});
    // Closes the circle: a write by the rows comes back as a refresh, as does any other change of
    // the list.
    followPublished(*card_, list_, [this] { rows_->refresh(); });
    card_->resize(420, 400);
    // Widgets inside the card count as visible only once the card itself is shown, and the clicks
    // need the geometry that the layout gives them.
    card_->show();
    QApplication::processEvents();
  }
  AppListRow* row(std::size_t i) const { return rows_->rows().at(i); }

  std::filesystem::path editor_, tool_, listed_;
  XdgAppCatalog catalog_;
  FakeIconTheme icons_;
  RecordingSymbolIcons symbols_;
  ScriptedFilePicker picker_;
  Published<Ids> list_;
  int writes_ = 0;
  // Declared after the list, catalog, icons and picker, so it is destroyed before them and the
  // rows inside it never outlive what they use.
  std::unique_ptr<SettingsCard> card_;
  AppListRows* rows_ = nullptr;
};

TEST_F(AppListRowsTest, InstalledIdsShowTheirEntryAndUnknownIdsAPlaceholder) {
  show({"org.example.Editor", "org.example.Unknown"});
  ASSERT_EQ(rows_->rows().size(), 2u);
  EXPECT_EQ(row(0)->name()->text(), "Editor");
  EXPECT_EQ(row(0)->name()->toolTip(), "org.example.Editor");
  EXPECT_FALSE(row(0)->icon()->showsPlaceholder());
  EXPECT_EQ(row(0)->removeButton()->accessibleName(), "Remove Editor");
  EXPECT_EQ(row(0)->removeButton()->toolTip(), "Remove Editor");

  EXPECT_EQ(row(1)->name()->text(), "org.example.Unknown");
  // The tooltip is the stored id in both cases, so the id can still be read when the text shows a
  // name instead.
  EXPECT_EQ(row(1)->name()->toolTip(), "org.example.Unknown");
  EXPECT_TRUE(row(1)->icon()->showsPlaceholder());
  EXPECT_EQ(row(1)->removeButton()->accessibleName(), "Remove org.example.Unknown");
  // Painting the icon now makes its placeholder the latest symbol asked for, which the next line
  // relies on.
  row(1)->icon()->grab();
  EXPECT_EQ(symbols_.asked.back(), "square.grid.3x3");

  // The rows come first, the add row last, with a line between each two.
  const auto order = card_->layout();
  EXPECT_EQ(order->itemAt(order->count() - 1)->widget(), rows_->addRow());
  EXPECT_EQ(rows_->addRow()->button()->text(), QString::fromUtf8("+ Add App\u2026"));
  // Two application rows and the add row make three, with two lines between them.
  EXPECT_EQ(card_->separatorLines().size(), 2u);
}

TEST_F(AppListRowsTest, DefaultPasswordManagersShowTheirNamesAndIconsWhenNotInstalled) {
  QPixmap picture(18, 18);
  picture.fill(Qt::blue);
  // No desktop entry has been written for this id yet, so its name and icon cannot come from the
  // catalog.
  icons_.icons["keepassxc"] = QIcon(picture);
  show({"org.keepassxc.KeePassXC", "org.kde.kwalletmanager5", "com.apple.keychainaccess"});
  ASSERT_EQ(rows_->rows().size(), 3u);
  EXPECT_EQ(row(0)->name()->text(), "KeePassXC");
  EXPECT_EQ(row(0)->name()->toolTip(), "org.keepassxc.KeePassXC");
  EXPECT_FALSE(row(0)->icon()->showsPlaceholder());
  EXPECT_EQ(row(1)->name()->text(), "KWalletManager");
  // The known name and the icon are found separately: a missing icon does not take the name away.
  EXPECT_TRUE(row(1)->icon()->showsPlaceholder()) << "the theme has no icon for it";
  // An id of an older default list is not a known application: it shows as it is stored.
  EXPECT_EQ(row(2)->name()->text(), "com.apple.keychainaccess");

  // An installed entry wins over the known name.
  writeDesktopEntry(user() / "org.keepassxc.KeePassXC.desktop", "Name=KeePassXC Nightly\n");
  // Builds a new card and new rows, so the id is looked up again with the entry now in place.
  show({"org.keepassxc.KeePassXC"});
  EXPECT_EQ(row(0)->name()->text(), "KeePassXC Nightly");
}

TEST_F(AppListRowsTest, AnEmptyListShowsOnlyTheAddRow) {
  show({});
  EXPECT_TRUE(rows_->rows().empty());
  EXPECT_TRUE(rows_->addRow()->isVisible());
  // A line stands between two rows, so the add row alone has none.
  EXPECT_TRUE(card_->separatorLines().empty());
}

TEST_F(AppListRowsTest, PickedEntriesAreAppendedInThePickersOrderSkippingListedAndUnusableOnes) {
  show({"org.example.Listed"});
  const auto notApplication = writeDesktopEntry(system() / "org.example.Link.desktop", "Type=Link\nURL=https://x\n");
  const auto outside = writeDesktopEntry(root_ / "Downloads/org.example.Stray.desktop", "");
  // Of the five picks, the listed one is already there, the link is no application and the stray
  // file is in no application folder. That leaves the editor and the tool, in that order.
  picker_.chosen = {editor_, listed_, notApplication, outside, tool_};
  QTest::mouseClick(rows_->addRow()->button(), Qt::LeftButton);

  ASSERT_EQ(picker_.requests.size(), 1u);
  // The picker starts in the system-wide folder although the catalog is reading temporary ones
  // here.
  EXPECT_EQ(picker_.requests[0].startFolder, "/usr/share/applications");
  EXPECT_EQ(picker_.requests[0].nameFilters, (std::vector<std::string>{"*.desktop"}));
  EXPECT_TRUE(picker_.requests[0].severalAtOnce);
  EXPECT_EQ(list_.get(), (Ids{"org.example.Listed", "org.example.Editor", "vendor-tool"}));
  ASSERT_EQ(rows_->rows().size(), 3u);
  EXPECT_EQ(row(2)->name()->text(), "Vendor Tool");

  // Cancelling, or picking only what is listed, writes nothing.
  const int before = writes_;
  picker_.chosen = {};
  QTest::mouseClick(rows_->addRow()->button(), Qt::LeftButton);
  // The editor was added by the first pick, so appending it would give back the same list.
  picker_.chosen = {editor_};
  QTest::mouseClick(rows_->addRow()->button(), Qt::LeftButton);
  EXPECT_EQ(writes_, before);
}

TEST_F(AppListRowsTest, OneRemoveClickTakesOutEveryEqualEntryInOneWrite) {
  show({"org.example.Editor", "org.example.Listed", "org.example.Editor"});
  // The last row is clicked, yet the equal entry at the top goes too, because removal works by id
  // and not by position.
  QTest::mouseClick(row(2)->removeButton(), Qt::LeftButton);
  EXPECT_EQ(list_.get(), (Ids{"org.example.Listed"}));
  EXPECT_EQ(writes_, 1);
  // The old rows go once the click is over, and the new ones show.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
  ASSERT_EQ(rows_->rows().size(), 1u);
  EXPECT_EQ(row(0)->name()->text(), "Listed");
  // An old row still waiting for its deletion would be counted here as a second child, which is
  // why deferred deletions are delivered first.
  EXPECT_EQ(card_->findChildren<QWidget*>("appListRow", Qt::FindDirectChildrenOnly).size(), 1u);
  EXPECT_EQ(card_->separatorLines().size(), 1u);
}

}  // namespace
}  // namespace vesk::testing
