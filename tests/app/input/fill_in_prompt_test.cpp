// The fill-in prompt offscreen: its form, its keys and its one report.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/screenshots.hpp"
#include "ui/fill_in/fill_in_prompt.hpp"

namespace vesk {
namespace {

// Name has no default and Company has one, so a test can tell a field that starts empty from one
// that starts filled.
const std::vector<SnippetTemplate::FillField> nameAndCompany{{"Name", ""}, {"Company", "ACME"}};

class FillInPromptTest : public ::testing::Test {
 protected:
  // Gains one entry for each call of the completion: the field values for an insert, nullopt for
  // leaving without one. Its size is what shows that a prompt reported once and not twice.
  std::vector<std::optional<FillValues>> reports;
  FillInPrompt::Completion record = [this](std::optional<FillValues> values) { reports.push_back(values); };

  // sendEvent delivers straight to the widget and returns once the event is handled, so the key
  // arrives whatever has the focus and a test may look at the reports on its next line.
  static void press(QWidget* widget, int key) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &down);
  }
};

TEST_F(FillInPromptTest, ShowsOneRowPerFieldWithDefaultsAndFocusInTheFirst) {
  FillInPrompt prompt("Signature", nameAndCompany, record);
  prompt.show();
  // The offscreen window becomes active, and its first field can claim the focus, once the events
  // that show() left in the queue are handled.
  QApplication::processEvents();
  EXPECT_EQ(prompt.view()->titleText(), "Signature");
  EXPECT_EQ(prompt.view()->field("Name")->text(), "");
  EXPECT_EQ(prompt.view()->field("Company")->text(), "ACME");
  EXPECT_TRUE(prompt.view()->field("Name")->hasFocus());
  EXPECT_GE(prompt.window()->width(), 360);

  prompt.view()->field("Name")->setText("Ada");
  prompt.view()->insertButton()->click();
  ASSERT_EQ(reports.size(), 1u);
  // Company was never touched, yet it is reported with its default and not left out.
  EXPECT_EQ(reports[0], (FillValues{{"Name", "Ada"}, {"Company", "ACME"}}));
  EXPECT_FALSE(prompt.window()->isVisible());
}

// The prompt as the desktop's light and dark palettes draw it.
TEST_F(FillInPromptTest, Screenshots) {
  // The application palette is shared by the whole process. It is kept here and put back at the
  // end, or tests that run later would be drawn dark.
  const QPalette light = QApplication::palette();
  QPalette dark = light;
  for (auto [role, colour] : {std::pair{QPalette::Window, QColor(40, 40, 44)},
                              {QPalette::WindowText, QColor(235, 235, 240)},
                              {QPalette::Base, QColor(28, 28, 31)},
                              {QPalette::Text, QColor(235, 235, 240)},
                              {QPalette::Button, QColor(58, 58, 63)},
                              {QPalette::ButtonText, QColor(235, 235, 240)}})
    dark.setColor(role, colour);
  for (const auto& [palette, name] :
       {std::pair{light, "fill-in-prompt-light.png"}, {dark, "fill-in-prompt-dark.png"}}) {
    // Set before the prompt is built, so its widgets take their colours from this palette from the
    // start.
    QApplication::setPalette(palette);
    FillInPrompt prompt("Signature", nameAndCompany, record);
    prompt.show();
    QApplication::processEvents();
    prompt.view()->field("Name")->setText("Ada Lovelace");
    testing::saveScreenshot(*prompt.window(), name);
  }
  QApplication::setPalette(light);
}

TEST_F(FillInPromptTest, TypingReplacesTheDefaultTextOfEveryField) {
  FillInPrompt prompt("Greeting", {{"Who", "friend"}, {"Where", "here"}}, record);
  prompt.show();
  QApplication::processEvents();
  QLineEdit* who = prompt.view()->field("Who");
  ASSERT_TRUE(who->hasFocus());
  // Typed characters replace selected text. Were "friend" not selected when the field gains the
  // focus, it would remain in the field beside "Ada" and the report would differ.
  QTest::keyClicks(who, "Ada");
  QTest::keyClick(who, Qt::Key_Tab);  // the next field's default is selected too
  QLineEdit* where = prompt.view()->field("Where");
  ASSERT_TRUE(where->hasFocus());
  QTest::keyClicks(where, "there");
  QTest::keyClick(where, Qt::Key_Return);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], (FillValues{{"Who", "Ada"}, {"Where", "there"}}));
}

TEST_F(FillInPromptTest, EmptyTitleReadsFillInSnippet) {
  FillInPrompt prompt("", nameAndCompany, record);
  EXPECT_EQ(prompt.view()->titleText(), "Fill in snippet");
}

TEST_F(FillInPromptTest, ReturnInAnyFieldInsertsWhatIsTypedSoFarAndAClearedFieldIsEmpty) {
  FillInPrompt prompt("Signature", nameAndCompany, record);
  prompt.show();
  prompt.view()->field("Company")->clear();
  prompt.view()->field("Name")->setText("Ada");
  // Company was cleared, so it must be reported as "" and not fall back to "ACME". Name was set
  // but never left, and its text counts all the same.
  press(prompt.view()->field("Company"), Qt::Key_Return);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], (FillValues{{"Name", "Ada"}, {"Company", ""}}));
}

TEST_F(FillInPromptTest, EveryWayOfLeavingReportsExactlyOnce) {
  struct Case {
    const char* name;
    std::function<void(FillInPrompt&)> leave;
    // Whether the one report carries values. Where two buttons are clicked in a row the first
    // decides: Insert then Cancel still reports an insert.
    bool inserts;
  };
  const std::vector<Case> cases = {
      {"Escape", [](FillInPrompt& p) { press(p.view()->field("Name"), Qt::Key_Escape); }, false},
      {"Cancel", [](FillInPrompt& p) { p.view()->cancelButton()->click(); }, false},
      {"Insert twice",
       [](FillInPrompt& p) {
         p.view()->insertButton()->click();
         p.view()->insertButton()->click();
       },
       true},
      {"Insert then Cancel",
       [](FillInPrompt& p) {
         p.view()->insertButton()->click();
         p.view()->cancelButton()->click();
       },
       true},
      {"closed by the window manager", [](FillInPrompt& p) { p.window()->close(); }, false},
      {"hidden from outside", [](FillInPrompt& p) { p.window()->hide(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The reports belong to the fixture, so what the case before left must go before this one is
    // counted.
    reports.clear();
    FillInPrompt prompt("Signature", nameAndCompany, record);
    prompt.show();
    QApplication::processEvents();
    c.leave(prompt);
    // A second report that came through the event queue would arrive here and be counted as well.
    QApplication::processEvents();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].has_value(), c.inserts);
    EXPECT_FALSE(prompt.window()->isVisible());
  }
}

TEST_F(FillInPromptTest, TheCompletionMayDropThePromptFromInsideTheClick) {
  std::unique_ptr<FillInPrompt> prompt;
  // The completion destroys the prompt while the button's click is still on the stack, so the
  // prompt may not use its own members once it has called it. The pointer is declared beforehand
  // so that the lambda can hold a reference to it.
  prompt = std::make_unique<FillInPrompt>("Signature", nameAndCompany, [&](std::optional<FillValues> values) {
    reports.push_back(values);
    prompt.reset();
  });
  prompt->show();
  prompt->view()->insertButton()->click();
  QApplication::processEvents();
  EXPECT_FALSE(prompt);
  EXPECT_EQ(reports.size(), 1u);
}

}  // namespace
}  // namespace vesk
