// The panel's Ctrl shortcuts, row kind by row kind: what each does, and which keys are left
// to the field.
#include <fstream>

#include <QTest>

#include "app/launcher/controller_fixture.hpp"

namespace vesk::testing {
namespace {

using Strings = std::vector<std::string>;

class KeyEquivalentsTest : public LauncherControllerTest {
 protected:
  KeyEquivalentsTest() {
    document = (home / "report.pdf").string();
    std::ofstream(document) << "pdf";
  }
  const std::optional<std::string>& toast() { return view().chrome().toast(); }
  std::string document;
};

TEST_F(KeyEquivalentsTest, KeysThatActOnTheTargetRow) {
  struct Case {
    const char* what;
    launcher::Row target;
    int key;
    Strings requests;
    bool hides;
    int preferences = 0;
  };
  const auto app = row(ItemKind::application, "app:calendar", "Calendar", "/usr/share/applications/cal.desktop");
  const auto file = row(ItemKind::file, "file:r", "report.pdf", document);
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
    workspace.requests.clear();
    preferencesOpened = 0;
    controller().show();
    showItems({c.target});
    EXPECT_TRUE(ctrl(c.key)) << c.what;
    EXPECT_EQ(workspace.requests, c.requests) << c.what;
    EXPECT_EQ(!controller().isVisible(), c.hides) << c.what;
    EXPECT_EQ(preferencesOpened, c.preferences) << c.what;
    controller().hide();
  }
}

TEST_F(KeyEquivalentsTest, KeysLeftToTheField) {
  controller().show();
  showItems({row(ItemKind::webSearch, "web:g", "Search Google", std::nullopt, "https://g")});
  EXPECT_FALSE(ctrl(Qt::Key_3, Qt::ShiftModifier)) << "Ctrl+Shift+3 is not a digit shortcut";
  EXPECT_FALSE(ctrl(Qt::Key_Z));
  EXPECT_FALSE(ctrl(Qt::Key_Up)) << "outside folder navigation";
  EXPECT_FALSE(ctrl(Qt::Key_Delete)) << "neither a file nor a clipboard row";
  showItems({row(ItemKind::file, "file:x", "nowhere")});
  EXPECT_FALSE(ctrl(Qt::Key_Delete)) << "a file row without a path";
  EXPECT_FALSE(controller().handleKey(Qt::Key_K, Qt::NoModifier));

  setQuery("some text");
  view().field().setSelection(0, 4);
  showItems({row(ItemKind::file, "file:r", "report.pdf", document)});
  EXPECT_FALSE(ctrl(Qt::Key_Delete)) << "with text selected the field deletes";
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
  EXPECT_TRUE(ctrl(Qt::Key_3));
  EXPECT_FALSE(session().actionTarget()) << "the action list closes";
  EXPECT_TRUE(controller().isVisible());
  EXPECT_TRUE(workspace.requests.empty());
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
  type("copy");
  EXPECT_TRUE(ctrl(Qt::Key_K));
  EXPECT_FALSE(session().actionTarget());
  EXPECT_EQ(fieldText(), "rep");
}

TEST_F(KeyEquivalentsTest, CtrlDeleteTrashesAFileOnlyClaimingSuccessWhenItMoved) {
  controller().show();
  showItems({row(ItemKind::file, "file:r", "report.pdf", document)});
  const auto generation = session().generation();
  EXPECT_TRUE(ctrl(Qt::Key_Delete));
  EXPECT_EQ(workspace.requests, (Strings{"moveToTrash " + document}));
  EXPECT_EQ(toast(), "Moved to Trash");
  EXPECT_EQ(session().generation(), generation + 1) << "searched again";

  scheduler_.advance(std::chrono::seconds(3));  // the toast is gone
  showItems({row(ItemKind::file, "file:r", "report.pdf", document)});
  workspace.failure = OpenFailure{"Permission denied"};
  EXPECT_TRUE(ctrl(Qt::Key_Delete));
  EXPECT_EQ(alerts.beeps, 1);
  EXPECT_EQ(toast(), std::nullopt) << "a failed move does not say it moved";
  EXPECT_EQ(session().generation(), generation + 1) << "and does not search again";
}

// Through the panel as the keyboard delivers them: the field deletes the word a typo sits in
// and the file stays; Ctrl+Delete is the key that moves it.
TEST_F(KeyEquivalentsTest, CtrlBackspaceDeletesAWordInTheFieldAndCtrlDeleteTrashes) {
  controller().show();
  setQuery("report drafft");
  SearchField& field = view().field();
  field.setCursorPosition(field.text().size());
  showItems({row(ItemKind::file, "file:r", "report.pdf", document)});
  QTest::keyClick(&field, Qt::Key_Backspace, Qt::ControlModifier);
  EXPECT_EQ(fieldText(), "report ");
  QTest::keyClick(&field, Qt::Key_Backspace, Qt::ControlModifier);
  EXPECT_EQ(fieldText(), "");
  EXPECT_TRUE(workspace.requests.empty()) << "nothing went to the Trash";
  EXPECT_EQ(toast(), std::nullopt);
  EXPECT_TRUE(std::filesystem::exists(document));

  showItems({row(ItemKind::file, "file:r", "report.pdf", document)});
  QTest::keyClick(&field, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(workspace.requests, (Strings{"moveToTrash " + document}));
  EXPECT_EQ(toast(), "Moved to Trash");
}

TEST_F(KeyEquivalentsTest, ClipboardRowsPinDeleteAndCopy) {
  controller().show();
  auto entry = clipboardEntry("E1", "hello there");
  showItems({entry});
  EXPECT_TRUE(ctrl(Qt::Key_P));
  EXPECT_EQ(toast(), "Pinned to top");
  EXPECT_TRUE(historyEntry("E1")->pinned);
  showItems({entry});
  EXPECT_TRUE(ctrl(Qt::Key_P));
  EXPECT_EQ(toast(), "Unpinned");
  EXPECT_FALSE(historyEntry("E1")->pinned);

  showItems({entry});
  EXPECT_TRUE(ctrl(Qt::Key_C));
  EXPECT_EQ(clipboard.text(), "hello there");
  EXPECT_GT(clipboard.ignorePasteboardChangesUntil(), scheduler_.now()) << "the copy is not recorded again";
  EXPECT_FALSE(controller().isVisible());

  controller().show();
  showItems({entry});
  EXPECT_FALSE(ctrl(Qt::Key_Backspace)) << "left to the field";
  EXPECT_NE(historyEntry("E1"), nullptr);
  EXPECT_TRUE(ctrl(Qt::Key_Delete));
  EXPECT_EQ(historyEntry("E1"), nullptr);
  EXPECT_EQ(toast(), "Deleted from history");
  showItems({entry});
  EXPECT_FALSE(ctrl(Qt::Key_Delete)) << "its entry is gone";
  EXPECT_TRUE(ctrl(Qt::Key_P)) << "consumed, nothing to pin";
}

TEST_F(KeyEquivalentsTest, CtrlCCopiesPathArgumentOrTitle) {
  struct Case {
    launcher::Row target;
    std::optional<std::string> copied;  // nothing: the clipboard keeps what it had
  };
  const Case cases[] = {
      {row(ItemKind::application, "app:c", "Calendar", "/usr/share/applications/cal.desktop"),
       "/usr/share/applications/cal.desktop"},
      {row(ItemKind::calculator, "calc:0", "42", std::nullopt, "42.0"), "42.0"},
      {row(ItemKind::systemCommand, "cmd:lock", "Lock Screen"), "Lock Screen"},
      {row(ItemKind::action, "info:none", "Nothing found"), std::nullopt},
  };
  for (const Case& c : cases) {
    clipboard.copyFromOutside({{"text/plain", "before"}});
    controller().show();
    showItems({c.target});
    EXPECT_TRUE(ctrl(Qt::Key_C)) << c.target.result.item.title;
    EXPECT_EQ(clipboard.text(), c.copied.value_or("before")) << c.target.result.item.title;
    EXPECT_EQ(controller().isVisible(), !c.copied) << c.target.result.item.title;
    controller().hide();
  }
}

TEST_F(KeyEquivalentsTest, CtrlDownWhileBrowsingEntersTheSelectedFolderAndCtrlUpLeavesIt) {
  std::filesystem::create_directories(home / "Projects" / "vesk");
  std::ofstream(home / "Projects" / "notes.txt") << "notes";
  controller().show();
  setQuery("~/Projects/");
  controller().select(indexOf("notes.txt"));
  EXPECT_TRUE(ctrl(Qt::Key_Down));
  EXPECT_EQ(fieldText(), "~/Projects/") << "a file is not entered";
  controller().select(indexOf("vesk"));
  EXPECT_TRUE(ctrl(Qt::Key_Down));
  EXPECT_EQ(fieldText(), "~/Projects/vesk/");
  EXPECT_EQ(indexOf("notes.txt"), -1) << "the results follow the field";
  EXPECT_TRUE(ctrl(Qt::Key_Up));
  EXPECT_EQ(fieldText(), "~/Projects/");
}

}  // namespace
}  // namespace vesk::testing
