// The inspectors' card, captioned field and list-item editor as widgets.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "app/settings/settings_fixture.hpp"
#include "ui/buttons.hpp"
#include "ui/plain_text_field.hpp"
#include "ui/token_label.hpp"
#include "workflow_editor/inspector/inspector_card.hpp"
#include "workflow_editor/inspector/inspector_field.hpp"
#include "workflow_editor/inspector/list_items_editor.hpp"

namespace vesk::testing {
namespace {

// Shows the inspector's building blocks as real widgets and checks their geometry and their
// writes. The field and the list editor work through a binding whose getter and setter reach a
// member of the test fixture, so a test can set the data directly, act on the widget and compare
// the data afterwards. Sizes mean something only once a widget is laid out, which is why it is
// shown and pending events are run before it is measured.
QWidget* block(int height) {
  auto* child = new QWidget;
  child->setFixedHeight(height);
  return child;
}

// Takes the height from the size hint, so the content decides it and only the width is fixed.
void layOut(QWidget& widget, int width = 260) {
  widget.resize(width, widget.sizeHint().height());
  widget.show();
  QApplication::processEvents();
}

TEST(InspectorCard, HairlinesStandBetweenChildrenOnly) {
  InspectorCard three;
  for (int height : {20, 30, 40}) three.addChild(block(height));
  layOut(three);
  const auto lines = three.separatorLines();
  ASSERT_EQ(lines.size(), 2u);
  const auto children = three.children();
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(lines[i].bottom(), children[i + 1]->geometry().top());
    EXPECT_EQ(lines[i].height(), 1);
    EXPECT_EQ(lines[i].left(), 10);
    EXPECT_EQ(lines[i].width(), three.width() - 20);
  }
  EXPECT_EQ(children[0]->geometry().top(), 10);

  InspectorCard one;
  one.addChild(block(20));
  layOut(one);
  EXPECT_TRUE(one.separatorLines().empty());

  InspectorCard empty;
  // With no children only the margins remain, 10 on each side, which makes 20 by 20.
  EXPECT_EQ(empty.minimumSizeHint(), QSize(20, 20));
}

// Inside this namespace the fixture's name hides the widget's, so the tests have to write
// vesk::InspectorField. The list editor's fixture below does the same.
class InspectorField : public ::testing::Test {
 protected:
  std::string text;
  Binding<std::string> binding{[this] { return text; }, [this](const std::string& value) { text = value; }};
};

TEST_F(InspectorField, AMultiLineFieldGrowsToSixLinesThenScrolls) {
  vesk::InspectorField single("One", binding, std::nullopt, false, false);
  vesk::InspectorField multi("Many", binding, std::nullopt, false, true);
  layOut(single);
  layOut(multi);
  // Sets the baseline: a multi-line field with little text is no taller than a single-line one.
  EXPECT_EQ(multi.box()->height(), single.box()->height());  // one short line

  text = "1\n2\n3\n4\n5\n6\n7\n8\n9\n10";
  // The text was changed behind the field's back, so it has to be told to read the binding again.
  multi.refresh();
  QApplication::processEvents();
  const int line = QFontMetrics(multi.textEdit()->font()).lineSpacing();
  EXPECT_GE(multi.textEdit()->height(), 6 * line);
  // Ten lines are stored, but the height stays between six and seven line spacings, which leaves
  // less than one line for padding. The scroll bar's range above zero shows that the rest can be
  // scrolled to.
  EXPECT_LT(multi.textEdit()->height(), 7 * line);
  EXPECT_GT(multi.textEdit()->verticalScrollBar()->maximum(), 0);
  EXPECT_EQ(text, "1\n2\n3\n4\n5\n6\n7\n8\n9\n10");  // showing wrote nothing
}

TEST_F(InspectorField, TypingWritesEachKeystrokeAndThePromptShowsWhenEmpty) {
  vesk::InspectorField field("Title", binding, std::string("Time zones"), true, false);
  layOut(field);
  EXPECT_EQ(field.caption()->text(), "Title");
  EXPECT_EQ(field.lineEdit()->placeholderText(), "Time zones");
  EXPECT_TRUE(QFontInfo(field.lineEdit()->font()).fixedPitch());
  QTest::keyClicks(field.lineEdit(), " a ");
  EXPECT_EQ(text, " a ");  // nothing trimmed
  field.setPrompt(std::nullopt);
  EXPECT_EQ(field.lineEdit()->placeholderText(), "");
}

class ListItemsEditor : public SettingsTest {
 protected:
  std::vector<ListFilterItem> items;
  Binding<std::vector<ListFilterItem>> binding{[this] { return items; },
                                               [this](const std::vector<ListFilterItem>& value) { items = value; }};
};

TEST_F(ListItemsEditor, AddTwiceAppendsTwoNewItemsWithDifferentIds) {
  items = {{"A", "kept", "", ""}};
  vesk::ListItemsEditor editor(binding, symbols_);
  layOut(editor);
  // No events run between the two clicks, so the second must build on the list the first one
  // wrote, and the new ids must differ even when made in quick succession.
  editor.addButton()->click();
  editor.addButton()->click();
  QApplication::processEvents();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].title, "kept");
  EXPECT_EQ(items[1].title, "New item");
  EXPECT_EQ(items[2].title, "New item");
  EXPECT_NE(items[1].id, items[2].id);
  ASSERT_EQ(editor.rows().size(), 3u);
  EXPECT_EQ(editor.rows()[2].title->text(), "New item");
  EXPECT_EQ(editor.rows()[2].argument->placeholderText(), "Argument ({query})");
}

TEST_F(ListItemsEditor, RemovalTakesEveryItemWithTheIdAndEditsTouchOneItem) {
  // The id "a" appears twice on purpose, to show that removal goes by id and not by row.
  items = {{"a", "1", "", ""}, {"b", "2", "", ""}, {"a", "3", "", ""}};
  vesk::ListItemsEditor editor(binding, symbols_);
  layOut(editor);
  QTest::keyClicks(editor.rows()[1].subtitle, "sub");
  EXPECT_EQ(items, (std::vector<ListFilterItem>{{"a", "1", "", ""}, {"b", "2", "sub", ""}, {"a", "3", "", ""}}));
  EXPECT_EQ(editor.rows()[0].remove->toolTip(), "Remove item");
  // Removing the last row also takes the first, as both hold "a"; three items become one, and "b"
  // keeps its edited subtitle.
  editor.rows()[2].remove->click();
  QApplication::processEvents();
  EXPECT_EQ(items, (std::vector<ListFilterItem>{{"b", "2", "sub", ""}}));
  EXPECT_EQ(editor.rows().size(), 1u);
}

}  // namespace
}  // namespace vesk::testing
