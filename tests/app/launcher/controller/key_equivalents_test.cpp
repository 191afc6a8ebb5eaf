// The panel's Ctrl shortcuts, row kind by row kind: what each does, and which keys are left
// to the field.
#include <fstream>

#include <QTest>

#include "app/launcher/controller_fixture.hpp"

namespace vesk::testing {
namespace {

using Strings = std::vector<std::string>;

// Checks the Ctrl shortcuts by what they return and by what they cause. ctrl() tells whether the
// launcher took the key, false meaning it is left to the search field, while the workspace,
// clipboard, alerts and toast show the effect. Tests about text editing send real key events to
// the field instead, so that the launcher and the field both have their say. The constructor only
// creates a file on disk; each test shows the panel itself and puts its rows in place before
// pressing a key, since many shortcuts act on the selected row.
class KeyEquivalentsTest : public LauncherControllerTest {
 protected:
  KeyEquivalentsTest() {
    document = (home / "report.pdf").string();
    // The stream is a temporary, so the file is written and closed by the end of this statement.
    std::ofstream(document) << "pdf";
  }
  // Reads the chrome's toast at each call; nullopt means that none is showing.
  const std::optional<std::string>& toast() { return view().chrome().toast(); }
  std::string document;
};

TEST_F(KeyEquivalentsTest, KeysThatActOnTheTargetRow) {
  struct Case {
    const char* what;
    launcher::Row target;
    int key;
    // The whole list of expected requests in order; empty means that the workspace must not be
    // asked for anything.
    Strings requests;
    bool hides;
    // Counts how often the settings were opened. It defaults to 0, so only Ctrl+E on a snippet and
    // Ctrl+comma spell it out.
    int preferences = 0;
  };
  const auto app = row(ItemKind::application, "app:calendar", "Calendar", "/usr/share/applications/cal.desktop");
  const auto file = row(ItemKind::file, "file:r", "report.pdf", document);
  // A web search has an argument but no path, so keys that need a file find nothing to act on.
  const auto web =
      row(ItemKind::webSearch, "web:g", "Search Google", std::nullopt, "https://www.google.com/search?q=x");
  const auto snippet = row(ItemKind::snippet, "snip:1", "Signature", std::nullopt, "Best, Ada");
  const Case cases[] = {
      {"Ctrl+Return reveals an application", app, Qt::Key_Return, {"reveal /usr/share/applications/cal.desktop"}, true},
      {"Ctrl+Enter reveals a file", file, Qt::Key_Enter, {"reveal " + document}, true},
      {"Ctrl+Y previews a file", file, Qt::Key_Y, {"preview " + document}, false},
      {"Ctrl+Y on a web search does nothing", web, Qt::Key_Y, {}, false},
      {"Ctrl+I shows a file's properties", file, Qt::Key_I, {"showProperties " + document}, true},
      {"Ctrl+I on a web search does nothing", web, Qt::Key_I, {}, false},
      {"Ctrl+E edits a snippet", snippet, Qt::Key_E, {}, true, 1},
      {"Ctrl+E on a file does nothing", file, Qt::Key_E, {}, false},
      {"Ctrl+, opens the settings", file, Qt::Key_Comma, {}, true, 1},
      {"Ctrl+Q only hides", file, Qt::Key_Q, {}, true},
      {"Ctrl+W only hides", file, Qt::Key_W, {}, true},
      {"Ctrl+H only hides", file, Qt::Key_H, {}, true},
  };
  for (const Case& c : cases) {
    // The recorded requests and the counter add up over time, so they are reset to let each case
    // compare its own effect only.
    workspace.requests.clear();
    preferencesOpened = 0;
    controller().show();
    showItems({c.target});
    // Even the cases that do nothing expect true: the launcher consumes Ctrl+Y on a web search and
    // does not pass it on to the field.
    EXPECT_TRUE(ctrl(c.key)) << c.what;
    EXPECT_EQ(workspace.requests, c.requests) << c.what;
    EXPECT_EQ(!controller().isVisible(), c.hides) << c.what;
    EXPECT_EQ(preferencesOpened, c.preferences) << c.what;
    // Some cases leave the panel open; hiding it here lets each one start from a fresh show.
    controller().hide();
  }
}

TEST_F(KeyEquivalentsTest, KeysLeftToTheField) {
  controller().show();
  showItems({row(ItemKind::webSearch, "web:g", "Search Google", std::nullopt, "https://g")});
  EXPECT_FALSE(ctrl(Qt::Key_3, Qt::ShiftModifier)) << "Ctrl+Shift+3 is not a digit shortcut";
  EXPECT_FALSE(ctrl(Qt::Key_Z));
  EXPECT_FALSE(ctrl(Qt::Key_Up)) << "outside folder navigation";
  EXPECT_FALSE(ctrl(Qt::Key_Delete, Qt::ShiftModifier)) << "neither a file nor a clipboard row";
  // The row is given no path, which must be enough to refuse the key although its kind is file.
  showItems({row(ItemKind::file, "file:x", "nowhere")});
  EXPECT_FALSE(ctrl(Qt::Key_Delete, Qt::ShiftModifier)) << "a file row without a path";
  EXPECT_FALSE(controller().handleKey(Qt::Key_K, Qt::NoModifier));

  setQuery("some text");
  // Selects "some". Without a selection the launcher would take Ctrl+C and copy from the row, so
  // the selection is what decides here.
  view().field().setSelection(0, 4);
  showItems({row(ItemKind::file, "file:r", "report.pdf", document)});
  EXPECT_FALSE(ctrl(Qt::Key_Delete)) << "Ctrl+Delete is the field's word deletion";
  EXPECT_FALSE(ctrl(Qt::Key_Backspace)) << "Ctrl+Backspace is the field's word deletion";
  EXPECT_FALSE(ctrl(Qt::Key_C)) << "with text selected the field copies";
  EXPECT_TRUE(workspace.requests.empty());
  EXPECT_TRUE(controller().isVisible());
}

TEST_F(KeyEquivalentsTest, DigitsPerformTheNthItemLine) {
  controller().show();
  showItems({row(ItemKind::webSearch, "web:a", "A", std::nullopt, "https://a.example"),
             row(ItemKind::webSearch, "web:b", "B", std::nullopt, "https://b.example")});
  controller().showActions();
  // There are only two items, so 3 is out of range. The key is still consumed and closes the
  // action list, but it performs nothing and the panel stays.
  EXPECT_TRUE(ctrl(Qt::Key_3));
  EXPECT_FALSE(session().actionTarget()) << "the action list closes";
  EXPECT_TRUE(controller().isVisible());
  EXPECT_TRUE(workspace.requests.empty());
  // Numbers count items from 1, so 2 performs the second row, whose URL is b.example.
  EXPECT_TRUE(ctrl(Qt::Key_2));
  EXPECT_EQ(workspace.requests, (Strings{"openURL https://b.example"}));
  EXPECT_FALSE(controller().isVisible());
}

TEST_F(KeyEquivalentsTest, CtrlKOpensAndClosesTheActionListPuttingTheQueryBack) {
  controller().show();
  setQuery("rep");
  showItems({row(ItemKind::file, "file:r", "report.pdf", document)});
  EXPECT_TRUE(ctrl(Qt::Key_K));
  ASSERT_TRUE(session().actionTarget());
  EXPECT_EQ(fieldText(), "");
  // This text is only a filter for the actions; closing the list drops it and brings back "rep".
  type("copy");
  EXPECT_TRUE(ctrl(Qt::Key_K));
  EXPECT_FALSE(session().actionTarget());
  EXPECT_EQ(fieldText(), "rep");
}

TEST_F(KeyEquivalentsTest, CtrlShiftDeleteTrashesAFileOnlyClaimingSuccessWhenItMoved) {
  controller().show();
  showItems({row(ItemKind::file, "file:r", "report.pdf", document)});
  // The generation goes up with a new search, so comparing it shows whether the results were
  // refreshed after the move.
  const auto generation = session().generation();
  EXPECT_TRUE(ctrl(Qt::Key_Delete, Qt::ShiftModifier));
  EXPECT_EQ(workspace.requests, (Strings{"moveToTrash " + document}));
  EXPECT_EQ(toast(), "Moved to Trash");
  EXPECT_EQ(session().generation(), generation + 1) << "searched again";

  // Without this wait the first toast could still be showing, and the check for no toast after the
  // failed move would mean nothing.
  scheduler_.advance(std::chrono::seconds(3));  // the toast is gone
  // The successful move searched again and replaced the rows, so the file row has to be put back.
  showItems({row(ItemKind::file, "file:r", "report.pdf", document)});
  workspace.failure = OpenFailure{"Permission denied"};
  EXPECT_TRUE(ctrl(Qt::Key_Delete, Qt::ShiftModifier));
  EXPECT_EQ(alerts.beeps, 1);
  EXPECT_EQ(toast(), std::nullopt) << "a failed move does not say it moved";
  EXPECT_EQ(session().generation(), generation + 1) << "and does not search again";
}

// Through the panel as the keyboard delivers them, whatever row is selected: the keys every
// text field edits with edit the query, and nothing happens to the selected file or entry.
TEST_F(KeyEquivalentsTest, TextEditingKeysEditTheQueryWhateverRowIsSelected) {
  struct Key {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int caret;                 // where the caret stands in "report drafft" before the key
    std::string text;          // the field's text after it
    int caretAfter;            // where the caret stands after it
    std::string selectedText;  // what the field has selected after it
  };
  // Each key starts from "report drafft", 13 characters long. Ctrl+Backspace at 13 removes
  // "drafft" and leaves "report " with the caret at 7, while Ctrl+Delete at 0 removes "report "
  // with its space. Ctrl+Z takes back the f inserted at 11, so the caret returns from 12 to 11.
  const Key keys[] = {
      {"Backspace", Qt::Key_Backspace, Qt::NoModifier, 13, "report draff", 12, ""},
      {"Delete", Qt::Key_Delete, Qt::NoModifier, 0, "eport drafft", 0, ""},
      {"Ctrl+Backspace", Qt::Key_Backspace, Qt::ControlModifier, 13, "report ", 7, ""},
      {"Ctrl+Delete", Qt::Key_Delete, Qt::ControlModifier, 0, "drafft", 0, ""},
      {"Home", Qt::Key_Home, Qt::NoModifier, 13, "report drafft", 0, ""},
      {"End", Qt::Key_End, Qt::NoModifier, 0, "report drafft", 13, ""},
      {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, 4, "report drafft", 13, "report drafft"},
      {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, 12, "report draft", 11, ""},
  };
  const struct {
    const char* name;
    std::vector<launcher::Row> rows;
  } selections[] = {
      {"a file", {row(ItemKind::file, "file:r", "report.pdf", document)}},
      {"a clipboard entry", {clipboardEntry("E1", "hello there")}},
      {"nothing", {}},
  };
  controller().show();
  SearchField& field = view().field();
  for (const auto& selection : selections) {
    for (const Key& key : keys) {
      const std::string what = key.name + std::string(" with ") + selection.name + " selected";
      // "report draft" typed, then the second f: Ctrl+Z takes the f back.
      setQuery("report draft");
      // Position 11 lies between the f and the t of "draft". Inserting there as a separate step
      // gives Ctrl+Z a single letter to undo.
      field.setCursorPosition(11);
      field.insert("f");
      field.setCursorPosition(key.caret);
      // The rows are set after the text is ready, because changing the query searches and would
      // replace them.
      showItems(selection.rows);
      // The event goes to the widget itself, so a key that the launcher declines is really carried
      // out by the field.
      QTest::keyClick(&field, key.key, key.modifiers);
      EXPECT_EQ(fieldText(), key.text) << what;
      EXPECT_EQ(field.cursorPosition(), key.caretAfter) << what;
      EXPECT_EQ(field.selectedText().toStdString(), key.selectedText) << what;
      EXPECT_TRUE(workspace.requests.empty()) << what << ": nothing went to the Trash";
      EXPECT_NE(historyEntry("E1"), nullptr) << what << ": the entry is still in the history";
      EXPECT_EQ(toast(), std::nullopt) << what;
      EXPECT_TRUE(controller().isVisible()) << what;
    }
  }
  EXPECT_TRUE(std::filesystem::exists(document));
}

// Ctrl+Shift+Delete, which no text field uses, is the key that moves the selected file to the
// Trash and deletes the selected entry from the history; with neither it leaves the query be.
TEST_F(KeyEquivalentsTest, CtrlShiftDeleteTrashesTheFileOrDeletesTheEntry) {
  controller().show();
  SearchField& field = view().field();
  setQuery("report");
  // With the caret at the start, a Delete that reached the field would remove text, so an
  // unchanged "report" shows that it did not.
  field.setCursorPosition(0);
  showItems({row(ItemKind::file, "file:r", "report.pdf", document)});
  QTest::keyClick(&field, Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(workspace.requests, (Strings{"moveToTrash " + document}));
  EXPECT_EQ(toast(), "Moved to Trash");
  EXPECT_EQ(fieldText(), "report") << "the query is unchanged";

  scheduler_.advance(std::chrono::seconds(3));  // the toast is gone
  showItems({clipboardEntry("E1", "hello there")});
  QTest::keyClick(&field, Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(historyEntry("E1"), nullptr);
  EXPECT_EQ(toast(), "Deleted from history");
  EXPECT_EQ(fieldText(), "report");

  scheduler_.advance(std::chrono::seconds(3));
  // The request to trash the file is still recorded from the first step and would hide whether
  // this press adds one.
  workspace.requests.clear();
  showItems({});
  QTest::keyClick(&field, Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(workspace.requests.empty());
  EXPECT_EQ(toast(), std::nullopt);
  EXPECT_EQ(fieldText(), "report");
}

TEST_F(KeyEquivalentsTest, ClipboardRowsPinDeleteAndCopy) {
  controller().show();
  auto entry = clipboardEntry("E1", "hello there");
  showItems({entry});
  EXPECT_TRUE(ctrl(Qt::Key_P));
  EXPECT_EQ(toast(), "Pinned to top");
  EXPECT_TRUE(historyEntry("E1")->pinned);
  // The row made before the pin is shown again, and the second press still unpins: the key toggles
  // the state instead of always pinning.
  showItems({entry});
  EXPECT_TRUE(ctrl(Qt::Key_P));
  EXPECT_EQ(toast(), "Unpinned");
  EXPECT_FALSE(historyEntry("E1")->pinned);

  showItems({entry});
  EXPECT_TRUE(ctrl(Qt::Key_C));
  EXPECT_EQ(clipboard.text(), "hello there");
  EXPECT_GT(clipboard.ignorePasteboardChangesUntil(), scheduler_.now()) << "the copy is not recorded again";
  EXPECT_FALSE(controller().isVisible());

  // The copy above hid the panel, so it is shown again before the next keys.
  controller().show();
  showItems({entry});
  EXPECT_FALSE(ctrl(Qt::Key_Backspace)) << "left to the field";
  EXPECT_NE(historyEntry("E1"), nullptr);
  EXPECT_FALSE(ctrl(Qt::Key_Delete)) << "left to the field";
  EXPECT_NE(historyEntry("E1"), nullptr);
  EXPECT_TRUE(ctrl(Qt::Key_Delete, Qt::ShiftModifier));
  EXPECT_EQ(historyEntry("E1"), nullptr);
  EXPECT_EQ(toast(), "Deleted from history");
  // The row outlives its history entry here. Deleting is then left to the field, while Ctrl+P is
  // still consumed without any effect.
  showItems({entry});
  EXPECT_FALSE(ctrl(Qt::Key_Delete, Qt::ShiftModifier)) << "its entry is gone";
  EXPECT_TRUE(ctrl(Qt::Key_P)) << "consumed, nothing to pin";
}

TEST_F(KeyEquivalentsTest, CtrlCCopiesPathArgumentOrTitle) {
  struct Case {
    launcher::Row target;
    // Holds what the clipboard should contain after the key, and also decides whether the panel
    // hides.
    std::optional<std::string> copied;  // nothing: the clipboard keeps what it had
  };
  // The path is preferred, then the argument, then the title. The calculator row has title "42"
  // and argument "42.0" and copies "42.0"; the lock command has neither path nor argument, so its
  // title is copied. The informational row offers nothing.
  const Case cases[] = {
      {row(ItemKind::application, "app:c", "Calendar", "/usr/share/applications/cal.desktop"),
       "/usr/share/applications/cal.desktop"},
      {row(ItemKind::calculator, "calc:0", "42", std::nullopt, "42.0"), "42.0"},
      {row(ItemKind::systemCommand, "cmd:lock", "Lock Screen"), "Lock Screen"},
      {row(ItemKind::action, "info:none", "Nothing found"), std::nullopt},
  };
  for (const Case& c : cases) {
    // A known text is put back for each case, so that a row which copies nothing can be told from
    // one which copies.
    clipboard.copyFromOutside({{"text/plain", "before"}});
    controller().show();
    showItems({c.target});
    EXPECT_TRUE(ctrl(Qt::Key_C)) << c.target.result.item.title;
    EXPECT_EQ(clipboard.text(), c.copied.value_or("before")) << c.target.result.item.title;
    // The panel hides only when something was copied; for the informational row the key is
    // consumed but the panel stays open.
    EXPECT_EQ(controller().isVisible(), !c.copied) << c.target.result.item.title;
    controller().hide();
  }
}

TEST_F(KeyEquivalentsTest, CtrlDownWhileBrowsingEntersTheSelectedFolderAndCtrlUpLeavesIt) {
  std::filesystem::create_directories(home / "Projects" / "vesk");
  std::ofstream(home / "Projects" / "notes.txt") << "notes";
  controller().show();
  setQuery("~/Projects/");
  // Lines are looked up by title, so the test does not depend on how the folder's contents are
  // sorted.
  controller().select(indexOf("notes.txt"));
  // The key is consumed while browsing even if the selected row is a file; only the field's text
  // tells that nothing was entered.
  EXPECT_TRUE(ctrl(Qt::Key_Down));
  EXPECT_EQ(fieldText(), "~/Projects/") << "a file is not entered";
  controller().select(indexOf("vesk"));
  EXPECT_TRUE(ctrl(Qt::Key_Down));
  EXPECT_EQ(fieldText(), "~/Projects/vesk/");
  // The folder vesk is empty, so the file listed one level up must no longer be found.
  EXPECT_EQ(indexOf("notes.txt"), -1) << "the results follow the field";
  EXPECT_TRUE(ctrl(Qt::Key_Up));
  EXPECT_EQ(fieldText(), "~/Projects/");
}

}  // namespace
}  // namespace vesk::testing
