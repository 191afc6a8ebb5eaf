// The Clipboard pane: its texts, the retention menu, rows disabled with the history off,
// the clear question and what clearing keeps, and the applications never recorded from.
#include <QTest>

#include <gtest/gtest.h>

#include "app/settings/pane_fixture.hpp"
#include "settings/lists/app_list_row.hpp"
#include "settings/panes/clipboard/clipboard_history_texts.hpp"
#include "settings/panes/clipboard/history_clearing.hpp"
#include "settings/panes/clipboard/retention_choices.hpp"
#include "ui/buttons.hpp"
#include "ui/choice_menu.hpp"
#include "ui/list_rows.hpp"
#include "ui/settings_form.hpp"
#include "ui/token_label.hpp"

namespace vesk::testing {
namespace {

TEST(ClipboardPaneTexts, CountsFootnoteRetentionAndQuestion) {
  // The singular is used for exactly 1, and large numbers get no thousands separator.
  const std::pair<std::size_t, const char*> counts[] = {
      {0, "0 items saved"}, {1, "1 item saved"}, {2, "2 items saved"}, {1000, "1000 items saved"}};
  for (auto [count, text] : counts) EXPECT_EQ(savedItemsText(count), text);
  EXPECT_EQ(clipboardHistoryFootnote(200),
            "Type clip in the launcher to search everything you've copied. Keeps the last 200 items.");

  // The second value is the position in the menu. Days without an entry, zero and negative ones
  // included, give no position instead of the nearest one, so an unusual setting is not shown as
  // something else.
  const std::pair<std::int64_t, std::optional<std::size_t>> retention[] = {
      {1, 0}, {7, 1}, {30, 2}, {90, 3}, {0, std::nullopt}, {14, std::nullopt}, {-7, std::nullopt}};
  for (auto [days, choice] : retention) EXPECT_EQ(retentionChoice(days), choice) << days;

  const Question keeping = clearHistoryQuestion(true);
  EXPECT_EQ(keeping.message, "Clear clipboard history?");
  EXPECT_EQ(keeping.informative,
            "Everything you've copied will be removed, except pinned items. This can't be undone.");
  EXPECT_EQ(keeping.style, Question::Style::warning);
  EXPECT_EQ(keeping.buttons, (std::vector<std::string>{"Clear", "Cancel"}));
  // Points at "Clear" in the button list. The scripted answers below use the same numbering: 0
  // clears and 1 cancels.
  EXPECT_EQ(keeping.destructiveButton, 0u);
  EXPECT_EQ(clearHistoryQuestion(false).informative,
            "Everything you've copied will be removed, including pinned items. This can't be undone.");
}

class ClipboardPaneTest : public PaneTest {
 protected:
  // The pane is returned as an owning pointer, so a test can close it and open another one against
  // changed settings.
  std::unique_ptr<ClipboardPane> show() { return showPane<ClipboardPane>(clipboardServices()); }
  const ClipboardSettings& clipboard() { return model().settings->clipboard; }
  // An image entry with its file in the data folder.
  void addImage(const std::string& id, bool pinned) {
    ClipboardItem item;
    item.id = id;
    item.kind = ClipboardKind::image;
    item.text = "Image " + id;
    item.imageFile = id + ".png";
    item.pinned = pinned;
    item.date = scheduler_.now();
    // The file is written before the entry that names it is added, so the entry does not refer to
    // a missing image at any moment.
    put(*model().clipboardImageDirectory() / *item.imageFile, "png");
    model().addClipboardItem(item);
    // Moves the clock on so that the next entry gets a later date and the order of entries is
    // definite.
    scheduler_.advance(1s);
  }
  // Spells the path out from the data folder instead of asking the model, so the check also pins
  // where the images are kept.
  bool imageExists(const std::string& id) { return std::filesystem::exists(folder() / "Clipboard" / (id + ".png")); }
  std::vector<std::string> historyIDs() { return ids(model().clipboardHistory->items); }
};

TEST_F(ClipboardPaneTest, TheCountAndTheFootnoteFollowTheHistoryAndTheSettingsWhileShown) {
  auto pane = show();
  ControlButton* clear = pane->clearButton();
  EXPECT_EQ(pane->clearRow()->detail()->text(), "0 items saved");
  EXPECT_FALSE(clear->isEnabled());
  EXPECT_EQ(clear->text(), QString::fromUtf8("Clear\u2026"));
  EXPECT_EQ(clear->look(), buttonLook(false, true)) << "destructive, not prominent";

  // The pane is already open and nobody refreshes it, so the new count and the enabled button must
  // come from its following the model.
  addImage("ONE", false);
  EXPECT_EQ(pane->clearRow()->detail()->text(), "1 item saved");
  EXPECT_TRUE(clear->isEnabled());
  addImage("TWO", true);
  EXPECT_EQ(pane->clearRow()->detail()->text(), "2 items saved") << "pinned entries count";

  TokenLabel* footnote = pane->groups()[0]->footnote();
  EXPECT_TRUE(footnote->text().endsWith("Keeps the last 200 items.")) << footnote->text().toStdString();
  // The limit appears in the footnote's text, so the footnote must be rebuilt when the setting
  // changes, not just when the pane opens.
  model().settings.modify([](AppSettings& s) { s.clipboard.maxItems = 50; });
  EXPECT_TRUE(footnote->text().endsWith("Keeps the last 50 items."));
  EXPECT_EQ(pane->groups()[1]->footnote()->text(),
            "Passwords and other concealed content are never saved, whichever app they come from.");
}

TEST_F(ClipboardPaneTest, HistoryOffDisablesItsOptionsButNotClearing) {
  // One saved entry is needed, because the clear button is disabled while the history is empty
  // whatever the other settings say.
  addImage("ONE", false);
  model().settings.modify([](AppSettings& s) {
    s.clipboard.includeImages = false;
    s.clipboard.retentionDays = 7;
  });
  auto pane = show();
  // The history starts enabled, so this click turns it off.
  QTest::mouseClick(pane->historyRow()->control(), Qt::LeftButton);
  EXPECT_FALSE(clipboard().enabled);
  for (QWidget* control : std::initializer_list<QWidget*>{pane->retentionMenu(), pane->imagesRow()->control(),
                                                          pane->pinnedRow()->control()}) {
    EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
  }
  EXPECT_FALSE(pane->imagesRow()->control()->isChecked()) << "shows its stored value";
  EXPECT_EQ(pane->retentionMenu()->currentText(), "1 week");
  // A click that got through would switch the stored value to true, so an unchanged false shows
  // that the disabled control ignores it.
  QTest::mouseClick(pane->imagesRow()->control(), Qt::LeftButton);
  EXPECT_FALSE(clipboard().includeImages);
  EXPECT_TRUE(pane->historyRow()->control()->isEnabled());
  EXPECT_TRUE(pane->clearButton()->isEnabled()) << "a kept history can still be cleared";

  // Turning the history on again must enable the rows of the open pane without reopening it.
  QTest::mouseClick(pane->historyRow()->control(), Qt::LeftButton);
  EXPECT_TRUE(pane->imagesRow()->control()->isEnabled()) << "at once";
  EXPECT_TRUE(pane->retentionMenu()->isEnabled());
}

TEST_F(ClipboardPaneTest, TheRetentionMenuStoresDaysAndLeavesAnOddStoredValueAlone) {
  // Starts at the first entry so that a single Down has a known result: "1 week", stored as 7 days
  // and not as the menu position 1.
  model().settings.modify([](AppSettings& s) { s.clipboard.retentionDays = 1; });
  auto pane = show();
  ChoiceMenu* menu = pane->retentionMenu();
  EXPECT_EQ(menu->accessibleName(), "Keep items for");
  std::vector<QString> titles;
  for (int i = 0; i < menu->count(); ++i) titles.push_back(menu->itemText(i));
  EXPECT_EQ(titles, (std::vector<QString>{"1 day", "1 week", "1 month", "3 months"}));
  EXPECT_EQ(menu->currentText(), "1 day");
  menu->setFocus();
  QTest::keyClick(menu, Qt::Key_Down);
  EXPECT_EQ(menu->currentText(), "1 week");
  EXPECT_EQ(clipboard().retentionDays, 7);

  // The pane goes before the model is closed, since it works on that model. After quit, opening a
  // pane reads the new file.
  pane.reset();
  quit();
  put(file("settings.json"), R"({"clipboard": {"retentionDays": 45}})");
  const std::string before = contents(file("settings.json"));
  // Counting starts after the test has put its own file in place and before the pane opens.
  countSettingsWrites();
  pane = show();
  // 45 days matches no entry, so nothing is selected. Selecting the first entry instead could
  // write 1 day over the stored value and shorten the history.
  EXPECT_EQ(pane->retentionMenu()->currentIndex(), -1);
  // Gives a delayed save time to run before the file is compared byte for byte.
  scheduler_.advance(5s);
  EXPECT_EQ(settingsWrites(), 0);
  EXPECT_EQ(contents(file("settings.json")), before);
}

TEST_F(ClipboardPaneTest, TheQuestionFollowsThePinnedSettingAtTheClickAndCancelTouchesNothing) {
  addImage("PINNED", true);
  addImage("PLAIN", false);
  auto pane = show();
  const std::vector<std::string> before = historyIDs();
  // Button 1 is "Cancel".
  confirmer_.answer = 1;
  for (bool keepPinned : {true, false}) {
    // The setting changes while the pane is open, so the question has to be built at the click;
    // one prepared on opening would describe the wrong outcome.
    model().settings.modify([&](AppSettings& s) { s.clipboard.keepPinnedForever = keepPinned; });
    QTest::mouseClick(pane->clearButton(), Qt::LeftButton);
    EXPECT_EQ(confirmer_.asked.back(), clearHistoryQuestion(keepPinned));
  }
  confirmer_.answer = std::nullopt;  // closed without an answer
  QTest::mouseClick(pane->clearButton(), Qt::LeftButton);
  // Two cancelled questions and one closed without an answer. Each click asks once, and neither
  // way out removes entries or image files.
  EXPECT_EQ(confirmer_.asked.size(), 3u);
  EXPECT_EQ(historyIDs(), before);
  EXPECT_TRUE(imageExists("PINNED"));
  EXPECT_TRUE(imageExists("PLAIN"));
}

TEST_F(ClipboardPaneTest, ClearKeepsPinnedEntriesOnlyWhileTheyAreKeptForever) {
  addImage("PINNED", true);
  addImage("PLAIN", false);
  auto pane = show();
  // Button 0 is "Clear".
  confirmer_.answer = 0;
  QTest::mouseClick(pane->clearButton(), Qt::LeftButton);
  // The first clearing runs with pinned entries kept, so PINNED stays together with its image.
  // PLAIN loses both, which shows that no image file is left behind.
  EXPECT_EQ(historyIDs(), (std::vector<std::string>{"PINNED"}));
  EXPECT_TRUE(imageExists("PINNED"));
  EXPECT_FALSE(imageExists("PLAIN"));
  EXPECT_EQ(pane->clearRow()->detail()->text(), "1 item saved");

  // This click turns the keeping of pinned entries off. The second clearing then takes the last
  // entry with its image, and the button disables itself because nothing is left.
  QTest::mouseClick(pane->pinnedRow()->control(), Qt::LeftButton);
  EXPECT_FALSE(clipboard().keepPinnedForever);
  QTest::mouseClick(pane->clearButton(), Qt::LeftButton);
  EXPECT_TRUE(historyIDs().empty());
  EXPECT_FALSE(imageExists("PINNED"));
  EXPECT_FALSE(pane->clearButton()->isEnabled());
}

TEST_F(ClipboardPaneTest, PickedApplicationsGoToTheClipboardsOwnExclusions) {
  // Registers the application first, so that the row added below can show the name "Vault" instead
  // of the id.
  catalog_.install("org.example.Vault", "Vault");
  // Empties the list so that the picked application is the one expected entry, whatever the
  // defaults contain.
  model().settings.modify([](AppSettings& s) { s.clipboard.excludedBundleIDs = {}; });
  // Copied, not referenced, so that a change to the snippets' list would show in the comparison
  // afterwards.
  const auto snippetExclusions = model().settings->snippets.excludedBundleIDs;
  auto pane = show();
  // The picker returns the path of a desktop file; the id stored from it is the file name without
  // ".desktop".
  picker_.chosen = {"/usr/share/applications/org.example.Vault.desktop"};
  QTest::mouseClick(pane->excludedApps()->addRow()->button(), Qt::LeftButton);
  EXPECT_EQ(clipboard().excludedBundleIDs, (std::vector<std::string>{"org.example.Vault"}));
  EXPECT_EQ(model().settings->snippets.excludedBundleIDs, snippetExclusions);
  ASSERT_EQ(pane->excludedApps()->rows().size(), 1u);
  EXPECT_EQ(pane->excludedApps()->rows()[0]->name()->text(), "Vault");
}

}  // namespace
}  // namespace vesk::testing
