// The multi-line text editors where Tab types a tab character let the keyboard out with
// Ctrl+Tab and Ctrl+Shift+Tab, to the controls Tab and Shift+Tab would reach, scrolled into view.
#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "ui/editor_tab_exit.hpp"

namespace vesk::testing {
namespace {

// Sends three key presses to one plain text editor inside a window much shorter than its content,
// then checks which widget has the focus, what the editor holds and whether the control reached
// can be seen. Each round clears and refocuses the editor but leaves the scroll position alone, so
// the last case has to come back up from wherever Ctrl+Tab left the view.
TEST(EditorTabExit, ControlTabLeavesAnEditorThatTypesTabsBothWays) {
  QScrollArea window;
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  auto* before = new QCheckBox("Before");
  auto* editor = new QPlainTextEdit;
  auto* hidden = new QCheckBox("Hidden");
  auto* after = new QCheckBox("After, far below");
  column->addWidget(before);
  column->addWidget(editor);
  column->addWidget(hidden);
  // The 2000 pixel gap keeps `after` outside the 300 pixel window, so it is visible only if the
  // area scrolled.
  column->addSpacing(2000);
  column->addWidget(after);
  // Hidden between the editor and `after`, this box must be skipped by Ctrl+Tab.
  hidden->hide();
  window.setWidget(content);
  window.setWidgetResizable(true);
  window.resize(300, 300);
  new EditorTabExit(window);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

  const struct {
    const char* keys;
    // Qt reports Shift+Tab as Key_Backtab, so the backward case pairs that key with the Shift
    // modifier.
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QWidget* reaches;
    QString typed;
  } cases[] = {
      {"Tab", Qt::Key_Tab, Qt::NoModifier, editor, "\t"},
      {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, after, ""},
      {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, before, ""},
  };
  for (const auto& c : cases) {
    editor->clear();
    editor->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(editor, c.key, c.modifiers);
    EXPECT_EQ(QApplication::focusWidget(), c.reaches) << c.keys;
    EXPECT_EQ(editor->toPlainText(), c.typed) << c.keys;
    EXPECT_FALSE(c.reaches->visibleRegion().isEmpty()) << c.keys << ": the control reached is scrolled into view";
  }
}

}  // namespace
}  // namespace vesk::testing
