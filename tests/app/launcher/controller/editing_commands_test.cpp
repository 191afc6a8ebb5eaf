// The search field's keys, sent through the field itself: the three stages of Escape,
// Backspace out of a mode, out of the action list and one folder up, Return with Shift and
// Option, Right into the action list and Left out of it, Tab, and the arrows in the list.
#include "app/launcher/controller_fixture.hpp"

namespace vesk::testing {
namespace {

using namespace std::chrono_literals;

// Drives the launcher by pressing keys in its search field, then reads back the session, the
// field's text, the action list and what the fixture's fakes recorded. The constructor shows the
// panel, so a test starts with it visible and must call show() again after a step that hides it.
// Where a test needs both a query and fixed rows, setQuery comes first and showItems second,
// because a query brings rows of its own.
class EditingCommandsTest : public LauncherControllerTest {
 protected:
  EditingCommandsTest() { controller().show(); }
};

TEST_F(EditingCommandsTest, EscapeClearsTheTextThenTheModeThenHides) {
  setQuery("clip abc");
  ASSERT_EQ(session().mode(), LauncherMode::clipboard);
  // The prefix "clip " has become the mode and only "abc" is in the field, so this first Escape
  // has text to clear and must leave the mode alone.
  pressInField(Qt::Key_Escape);
  EXPECT_EQ(fieldText(), "");
  EXPECT_EQ(session().mode(), LauncherMode::clipboard);
  pressInField(Qt::Key_Escape);
  EXPECT_EQ(session().mode(), std::nullopt);
  EXPECT_TRUE(session().results()->isEmptyQuery) << "the empty query was searched";
  EXPECT_TRUE(controller().isVisible());
  pressInField(Qt::Key_Escape);
  EXPECT_FALSE(controller().isVisible());
}

TEST_F(EditingCommandsTest, EscapeLeftAndBackspaceCloseTheActionListPuttingTheQueryBack) {
  auto file = row(ItemKind::file, "file:r", "r.pdf", "/docs/r.pdf");
  // Each key starts again from the query and the row, because opening the action list empties the
  // field for use as a filter and closing it must restore "rep".
  for (int key : {Qt::Key_Escape, Qt::Key_Left, Qt::Key_Backspace}) {
    setQuery("rep");
    showItems({file});
    pressInField(Qt::Key_Right);
    ASSERT_TRUE(session().actionTarget());
    pressInField(key);
    EXPECT_FALSE(session().actionTarget()) << key;
    EXPECT_EQ(fieldText(), "rep") << key;
  }
  // With a filter typed, Left moves the caret and Backspace deletes.
  showItems({file});
  pressInField(Qt::Key_Right);
  type("op");
  // The caret goes from 2 to 1 in "op", so Backspace removes the "o" and leaves "p".
  pressInField(Qt::Key_Left);
  pressInField(Qt::Key_Backspace);
  EXPECT_TRUE(session().actionTarget());
  EXPECT_EQ(fieldText(), "p");
}

TEST_F(EditingCommandsTest, RightOpensTheActionListOnlyWithTheCaretAtTheEnd) {
  setQuery("report");
  showItems({row(ItemKind::file, "file:r", "r.pdf", "/docs/r.pdf")});
  // Position 2 of the 6 characters in "report" is not the end, so Right stays an ordinary caret
  // move to 3.
  view().field().setCursorPosition(2);
  pressInField(Qt::Key_Right);
  EXPECT_FALSE(session().actionTarget());
  EXPECT_EQ(view().field().cursorPosition(), 3) << "the field moved its caret";
  // This selection ends at position 6, so the caret position alone cannot decide; the selection
  // has to be checked too.
  view().field().setSelection(0, 6);
  pressInField(Qt::Key_Right);
  EXPECT_FALSE(session().actionTarget()) << "a selection is no caret at the end";
  pressInField(Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_FALSE(session().actionTarget()) << "Shift selects";
  view().field().end(false);
  pressInField(Qt::Key_Right);
  EXPECT_TRUE(session().actionTarget());

  // In the list the arrows move the highlight and wrap; the page keys change nothing.
  const int count = static_cast<int>(view().chrome().actions()->size());
  // The highlight starts on action 0, so Up wraps to count - 1 and Down wraps back to 0.
  pressInField(Qt::Key_Up);
  EXPECT_EQ(view().chrome().selectedAction(), count - 1);
  pressInField(Qt::Key_Down);
  EXPECT_EQ(view().chrome().selectedAction(), 0);
  pressInField(Qt::Key_PageDown);
  EXPECT_EQ(view().chrome().selectedAction(), 0);
  pressInField(Qt::Key_Return);
  EXPECT_EQ(workspace.requests.back(), "openFile /docs/r.pdf");
}

TEST_F(EditingCommandsTest, BackspaceLeavesAModeAndGoesUpAFolder) {
  std::filesystem::create_directories(home / "Projects" / "vesk");
  setQuery("clip ");
  // The field is already empty in clipboard mode, so Backspace has no character to delete and
  // leaves the mode instead.
  pressInField(Qt::Key_Backspace);
  EXPECT_EQ(session().mode(), std::nullopt);
  pressInField(Qt::Key_Backspace);
  EXPECT_EQ(fieldText(), "") << "the second one goes to the field, which has nothing to delete";

  setQuery("~/Projects/");
  pressInField(Qt::Key_Backspace);
  EXPECT_EQ(fieldText(), "~/");
  // Going up needs a trailing slash and a folder below the root or home. Otherwise one character
  // goes: "~/" becomes "~", and "~/Projects/v" becomes "~/Projects/".
  for (const char* text : {"~/", "/", "~/Projects/v"}) {
    setQuery(text);
    pressInField(Qt::Key_Backspace);
    EXPECT_EQ(fieldText(), std::string(text).substr(0, std::string(text).size() - 1)) << text;
  }
}

TEST_F(EditingCommandsTest, ReturnWithShiftPastesPlainAndShiftOptionActivatesWithOption) {
  auto entry = clipboardEntry("E1", "entry");
  showItems({entry});
  pressInField(Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_FALSE(controller().isVisible());
  // The paste keystroke is posted through the scheduler after the panel hides, so time must pass
  // before it can be seen.
  scheduler_.advance(80ms);
  EXPECT_EQ(keys.posted, (std::vector<PostedKey>{{9, EventFlags::command}}));

  keys.posted.clear();
  // Other text replaces what the first activation may have left, so finding "entry" below proves
  // that this one copied it.
  clipboard.copyFromOutside({{"text/plain", "before"}});
  controller().show();
  showItems({entry});
  pressInField(Qt::Key_Return, Qt::ShiftModifier | Qt::AltModifier);
  // This is longer than the 80ms that was enough for the paste above, so an empty list means no
  // paste and not one still waiting.
  scheduler_.advance(200ms);
  EXPECT_TRUE(keys.posted.empty()) << "Option copies";
  EXPECT_EQ(clipboard.text(), "entry");

  controller().show();
  showItems({row(ItemKind::file, "file:r", "r.pdf", "/docs/r.pdf")});
  pressInField(Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier);
  EXPECT_EQ(workspace.requests.back(), "openFile /docs/r.pdf") << "Shift on a file opens it";
}

TEST_F(EditingCommandsTest, TabAndArrowsAreAlwaysTheLaunchers) {
  showItems({row(ItemKind::application, "app:1", "Calendar", "/a/1"),
             row(ItemKind::application, "app:2", "Calculator", "/a/2"),
             row(ItemKind::application, "app:3", "Camera", "/a/3")});
  const auto items = controller().visibleItemRows();
  ASSERT_EQ(items.size(), 3u);
  pressInField(Qt::Key_Up);
  // The first row is selected at the start, so Up wraps to the last one.
  EXPECT_EQ(session().selectedLine(), items.back());
  pressInField(Qt::Key_Down);
  EXPECT_EQ(session().selectedLine(), items.front());
  pressInField(Qt::Key_PageDown);
  EXPECT_EQ(session().selectedLine(), items.back());
  pressInField(Qt::Key_Tab);
  EXPECT_EQ(fieldText(), "Camera") << "completed and searched";
  EXPECT_TRUE(pressInField(Qt::Key_Tab)) << "Tab is consumed, never a focus change";
}

}  // namespace
}  // namespace vesk::testing
