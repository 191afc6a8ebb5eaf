// The notices' window while an ordinary window of ours leaves it no room beside it: Settings
// (the AI Agents pane with items waiting for review, the workflow editor) and the first-run
// window, each over the tests' 800 by 800 screen. The notices cover none of the window's
// controls and none of its text: they lie where it shows nothing, or wait hidden. The screen is
// saved as screenshots/notices-over-<window>.png.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>

#include "app/on_screen_notices.hpp"
#include "app/screenshots.hpp"
#include "app/shell/delegate_fixture.hpp"
#include "services/text_inserter.hpp"
#include "support/event_loop.hpp"
#include "ui/notice_popup.hpp"

namespace vesk::testing {
namespace {

class NoticesOverWindows : public DelegateTest {
 protected:
  // The widgets of `window` in view that the user reads or works: controls and texts.
  static std::vector<const QWidget*> controlsAndTexts(const QWidget& window) {
    std::vector<const QWidget*> found;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
      if (!widget->isVisible() || widget->visibleRegion().isEmpty()) continue;
      // A scroll area holds controls and texts; where it shows none, it shows nothing.
      if (qobject_cast<const QScrollArea*>(widget)) continue;
      if (widget->focusPolicy() != Qt::NoFocus || qobject_cast<const QAbstractButton*>(widget) ||
          (qobject_cast<const QLabel*>(widget) && !static_cast<const QLabel*>(widget)->text().isEmpty()))
        found.push_back(widget);
    }
    return found;
  }

  // Posts two notices beside `window`, checks that they cover none of its controls and texts,
  // and saves the screen.
  void postBeside(QWidget& window, const std::string& shot) {
    QApplication::processEvents();
    OnScreenNotices notices(statusItem_);
    notices.post(kEarlierClipboardLost, kEarlierClipboardLostWhy);
    notices.post("The step \u201cBuild\u201d failed", "exit status 1");
    NoticePopup* popup = notices.popup();
    ASSERT_NE(popup, nullptr);
    QApplication::processEvents();  // placed anew once every window has told its size
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (popup->isVisible()) {
      EXPECT_TRUE(screen->availableGeometry().contains(popup->frameGeometry()));
      for (const QWidget* widget : controlsAndTexts(window)) {
        const QRect shown = widget->visibleRegion().boundingRect();
        const QRect onScreen(widget->mapToGlobal(shown.topLeft()), shown.size());
        EXPECT_FALSE(popup->frameGeometry().intersects(onScreen))
            << widget->metaObject()->className() << " \u201c" << widget->accessibleName().toStdString() << "\u201d at "
            << onScreen.x() << "," << onScreen.y() << " " << onScreen.width() << "x" << onScreen.height()
            << " under the notices at " << popup->x() << "," << popup->y() << " " << popup->width() << "x"
            << popup->height();
      }
    }
    QImage image(screen->geometry().size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(60, 80, 120));
    QPainter painter(&image);
    painter.drawImage(window.geometry().topLeft() - screen->geometry().topLeft(), window.grab().toImage());
    if (popup->isVisible())
      painter.drawImage(popup->frameGeometry().topLeft() - screen->geometry().topLeft(), popup->grab().toImage());
    painter.end();
    saveScreenshot(image, shot);
    popup->close();
  }

  RecordingStatusNotifierItem noTray_;
  StatusItem statusItem_{nullptr, noTray_};
};

TEST_F(NoticesOverWindows, SettingsKeepsEveryControlInView) {
  start();
  delegate_->windows().onboardingWindow()->close();
  Workflow workflow;
  workflow.name = "Time in a city";
  workflow.pendingReview = true;
  workflow.isEnabled = false;
  Workflow second;
  second.name = "Rename screenshots";
  second.pendingReview = true;
  model().workflows.set({workflow, second});
  delegate_->showPreferences();
  SettingsWindow* window = delegate_->windows().preferencesWindow();
  ASSERT_NE(window, nullptr);
  auto* view = dynamic_cast<PreferencesView*>(window->centralWidget());
  ASSERT_NE(view, nullptr);
  for (const auto& [section, shot] : {std::pair{PreferencesSection::agents, "notices-over-settings-agents.png"},
                                      std::pair{PreferencesSection::workflows, "notices-over-workflow-editor.png"}}) {
    SCOPED_TRACE(shot);
    view->setSection(section);
    settle();
    QApplication::processEvents();
    if (section == PreferencesSection::agents) {
      // The items waiting for review, their Approve and Delete buttons in view.
      const QList<QAbstractButton*> approve = window->findChildren<QAbstractButton*>("approveButton");
      ASSERT_EQ(approve.size(), 2);
      ASSERT_EQ(window->findChildren<QAbstractButton*>("deleteButton").size(), 2);
      QWidget* scrolled = approve.front();
      while (scrolled && !qobject_cast<QScrollArea*>(scrolled)) scrolled = scrolled->parentWidget();
      ASSERT_NE(scrolled, nullptr);
      static_cast<QScrollArea*>(scrolled)->ensureWidgetVisible(approve.front(), 0, 300);
      QApplication::processEvents();
      EXPECT_FALSE(approve.front()->visibleRegion().isEmpty());
    }
    postBeside(*window, shot);
  }
}

TEST_F(NoticesOverWindows, TheFirstRunWindowKeepsEveryControlInView) {
  start();
  OnboardingWindow* window = delegate_->windows().onboardingWindow();
  ASSERT_NE(window, nullptr);
  postBeside(*window, "notices-over-first-run.png");
}

}  // namespace
}  // namespace vesk::testing
