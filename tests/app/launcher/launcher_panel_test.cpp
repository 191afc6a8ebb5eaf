// The panel and its field: window flags, Ctrl keys offered to the launcher before the field,
// losing the focus, and the layout hook.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include "app/launcher/launcher_fixture.hpp"
#include "launcher/views/launcher_panel.hpp"
#include "launcher/views/layout_view.hpp"
#include "launcher/views/search_field.hpp"
#include "ui/theme/rounded_container_view.hpp"

namespace vesk::testing {
namespace {

// Runs the launcher's window, its search field and its layout view as real Qt widgets, which needs
// a QApplication. A Ctrl key sent to the field goes to the panel's keyEquivalentHandler first, and
// the handler's answer decides whether the field sees it too. Other tests switch the active window
// to trigger onResignKey, or swap the panel's container and compare its size and window mask.
TEST(LauncherPanel, IsAFramelessToolWindowAboveOthersWithATranslucentBackground) {
  LauncherPanel panel;
  EXPECT_TRUE(panel.windowFlags().testFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(panel.testAttribute(Qt::WA_TranslucentBackground));
  EXPECT_EQ(panel.size(), QSize(680, 60));
  EXPECT_FALSE(panel.onResignKey);
  EXPECT_FALSE(panel.keyEquivalentHandler);
}

class PanelKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    // The panel is the parent and deletes the field, so the fixture keeps a plain pointer.
    field = new SearchField(&panel);
    field->setGeometry(10, 10, 400, 40);
    field->setText("hello world");
    // Records each key it is offered and claims K alone. Returning true keeps the key from the
    // field.
    panel.keyEquivalentHandler = [this](QKeyEvent* event) {
      seen.push_back(event->key());
      return event->key() == Qt::Key_K;
    };
    panel.show();
    // Key and focus events depend on an active, visible window, so the panel is shown and
    // activated before the field takes the focus.
    QApplication::setActiveWindow(&panel);
    field->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
  }

  LauncherPanel panel;
  SearchField* field = nullptr;
  std::vector<int> seen;
};

TEST_F(PanelKeys, CtrlKReachesTheHandlerBeforeTheFieldDeletesToTheEnd) {
  // With the cursor after "hello", a Ctrl+K that reached the field would delete " world", so
  // unchanged text proves it did not.
  field->setCursorPosition(5);
  QTest::keyClick(field, Qt::Key_K, Qt::ControlModifier);
  EXPECT_EQ(seen, std::vector<int>{Qt::Key_K});
  EXPECT_EQ(field->text(), "hello world") << "the handler consumed Ctrl+K";
}

TEST_F(PanelKeys, AKeyTheHandlerDeclinesGoesToTheField) {
  // Selects "hello " with its space, so the cut leaves "world" and the cursor at the start, where
  // the "a" typed later lands.
  field->setSelection(0, 6);
  QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(seen, std::vector<int>{Qt::Key_X});
  EXPECT_EQ(field->text(), "world") << "Ctrl+X cut the selection as usual";

  QTest::keyClick(field, Qt::Key_A);
  EXPECT_EQ(seen.size(), 1u) << "keys without Ctrl are the field's alone";
  EXPECT_EQ(field->text(), "aworld");
}

TEST_F(PanelKeys, LosingTheFocusCallsOnResignKey) {
  int resigned = 0;
  panel.onResignKey = [&] { ++resigned; };
  QWidget other;
  other.resize(100, 100);
  other.show();
  QApplication::setActiveWindow(&other);
  // Waits for the event loop, since the change of active window may be delivered later.
  QTRY_COMPARE(resigned, 1);

  panel.hide();
  QApplication::setActiveWindow(&panel);
  QApplication::setActiveWindow(&other);
  EXPECT_EQ(resigned, 1) << "a hidden panel has nothing to resign";
}

TEST(LauncherPanel, TheContainerFillsThePanelAndFollowsItsSize) {
  LauncherPanel panel;
  auto* container = makeContainer(styleOf(BuiltInThemes::midnight()), new QWidget, WindowBackdrop::seeThrough);
  // The flag says whether the desktop is composited. With it set the window needs no mask.
  panel.setContainer(container, true);
  panel.show();
  panel.resize(700, 420);
  EXPECT_EQ(container->geometry(), QRect(0, 0, 700, 420));
  EXPECT_EQ(container->findChildren<QWidget*>().front()->size(), QSize(700, 420));
  EXPECT_TRUE(panel.mask().isEmpty());

  panel.setContainer(makeContainer(styleOf(BuiltInThemes::midnight()), new QWidget, WindowBackdrop::cut), false);
  EXPECT_FALSE(panel.mask().isEmpty()) << "without compositing the window takes the rounded outline";
  // The corner point lies outside the rounded outline. The other point, (350, 210), is the middle
  // of the 700 x 420 window.
  EXPECT_FALSE(panel.mask().contains(QPoint(0, 0)));
  EXPECT_TRUE(panel.mask().contains(QPoint(350, 210)));
  // Every pixel the cut keeps is opaque, along the rounded corners too: a window without a
  // compositor shows translucent pixels as dark dots.
  const QImage drawn = panel.container()->grab().toImage();
  int translucent = 0;
  // A region iterates as rectangles whose bottom and right are inclusive, hence the <= in both
  // loops.
  for (const QRect& kept : panel.mask()) {
    for (int y = kept.top(); y <= kept.bottom(); ++y)
      for (int x = kept.left(); x <= kept.right(); ++x) translucent += qAlpha(drawn.pixel(x, y)) < 255;
  }
  EXPECT_EQ(translucent, 0);
}

TEST(LayoutView, CallsOnLayoutWheneverItsSizeChanges) {
  int layouts = 0;
  LayoutView view([&] { ++layouts; });
  view.resize(300, 200);
  view.show();
  // How often showing lays out is left open, so the exact check below counts from here.
  const int afterShow = layouts;
  EXPECT_GE(afterShow, 1);
  view.resize(320, 200);
  EXPECT_EQ(layouts, afterShow + 1);
}

TEST(SearchField, HasNoFrameNoCompletionAndATransparentBackground) {
  SearchField field;
  EXPECT_FALSE(field.hasFrame());
  EXPECT_EQ(field.completer(), nullptr);
  // A transparent base lets the panel's background show behind the text.
  EXPECT_EQ(field.palette().color(QPalette::Base).alpha(), 0);
  field.setColours(Qt::white, QColor(255, 255, 255, 100));
  EXPECT_EQ(field.palette().color(QPalette::Text), QColor(Qt::white));
  EXPECT_EQ(field.palette().color(QPalette::PlaceholderText).alpha(), 100);
}

}  // namespace
}  // namespace vesk::testing
