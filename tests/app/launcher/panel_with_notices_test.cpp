// The notices' window beside the launcher's panel: twelve notices come while the panel shows,
// and none of the panel (its field, its rows, the count and the footer's actions) is covered;
// the notices wrap inside their window. The screen is saved as screenshots/panel-with-notices.png.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>

#include "app/launcher/controller_fixture.hpp"
#include "app/on_screen_notices.hpp"
#include "app/screenshots.hpp"
#include "app/status_item.hpp"
#include "launcher/views/launcher_panel.hpp"
#include "platform/testing/recording_status_notifier_item.hpp"
#include "services/text_inserter.hpp"
#include "support/event_loop.hpp"
#include "ui/notice_popup.hpp"
#include "ui/token_label.hpp"

namespace vesk::testing {
namespace {

class PanelWithNotices : public LauncherControllerTest {
 protected:
  PanelWithNotices() { addApplications({"Calculator", "Calendar", "Character Map"}); }

  // The screen as the user sees it: the panel, and the notices where they are.
  static QImage screenWith(LauncherPanel& panel, NoticePopup& popup) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    QImage shot(screen->geometry().size(), QImage::Format_ARGB32_Premultiplied);
    shot.fill(QColor(60, 80, 120));
    QPainter painter(&shot);
    painter.drawImage(panel.frameGeometry().topLeft() - screen->geometry().topLeft(), rendered(panel));
    painter.drawImage(popup.frameGeometry().topLeft() - screen->geometry().topLeft(), popup.grab().toImage());
    return shot;
  }

  RecordingStatusNotifierItem busItem_;
  StatusItem statusItem_{nullptr, busItem_};
};

TEST_F(PanelWithNotices, TwelveNoticesLeaveThePanelUncovered) {
  controller().show();
  type("cal");
  QApplication::processEvents();
  LauncherPanel& panel = view().panel();
  ASSERT_TRUE(panel.isVisible());

  OnScreenNotices notices(statusItem_);
  for (int i = 1; i <= 12; ++i) {
    notices.post("\u201creport-" + std::to_string(i) + ".pdf\u201d could not be moved to the Trash",
                 "The folder /home/user/Documents/projects/quarterly-figures-2026/exports is read-only, so "
                 "the file stays where it is.");
  }
  NoticePopup* popup = notices.popup();
  ASSERT_NE(popup, nullptr);
  // Placed anew once the event loop has told of every window's size.
  QApplication::processEvents();
  ASSERT_TRUE(popup->isVisible());
  EXPECT_EQ(popup->shownNotices().size(), NoticePopup::kMostNotices);
  EXPECT_FALSE(popup->frameGeometry().intersects(panel.frameGeometry()))
      << "notices at " << popup->x() << "," << popup->y() << " " << popup->width() << "x" << popup->height()
      << ", panel at " << panel.x() << "," << panel.y() << " " << panel.width() << "x" << panel.height();
  const QScreen* screen = QGuiApplication::primaryScreen();
  EXPECT_TRUE(screen->availableGeometry().contains(popup->frameGeometry()));
  // Every line of every notice inside the window's width: wrapped, nothing cut at its edge.
  for (const QLabel* label : popup->findChildren<QLabel*>()) {
    const QRect inPopup(label->mapTo(popup, QPoint()), label->size());
    EXPECT_LE(inPopup.right(), popup->width()) << label->text().toStdString();
    EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
  }

  saveScreenshot(screenWith(panel, *popup), "panel-with-notices.png");

  // The panel hidden, the notices show (stepped aside, they come back); shown again, the panel
  // is never covered: the notices step clear of it or aside.
  controller().hide();
  ASSERT_TRUE(runUntil([&] { return !panel.isVisible(); }, 5000));
  EXPECT_TRUE(runUntil([&] { return popup->isVisible(); }, 5000));
  controller().show();
  ASSERT_TRUE(runUntil([&] { return panel.isVisible(); }, 5000));
  const auto covers = [&] { return popup->isVisible() && popup->frameGeometry().intersects(panel.frameGeometry()); };
  EXPECT_TRUE(runUntil([&] { return !covers(); }, 5000))
      << "notices at " << popup->x() << "," << popup->y() << " " << popup->width() << "x" << popup->height()
      << ", panel at " << panel.x() << "," << panel.y() << " " << panel.width() << "x" << panel.height();
  EXPECT_EQ(popup->shownNotices().size(), NoticePopup::kMostNotices) << "the notices are kept";
  popup->close();
}

// Squeezed above the panel, the notices' window shows whole notices or, where the latest alone
// is taller than its room, that one's title first, whole (never its last word alone), and as
// many whole lines of its body as fit, the last ending in "…"; no body shows without its title,
// no line in part. The screen is saved as screenshots/notices-squeezed-above-the-panel.png.
TEST_F(PanelWithNotices, SqueezedAboveThePanelANoticeShowsItsTitleFirst) {
  controller().show();
  type("cal");
  QApplication::processEvents();
  LauncherPanel& panel = view().panel();
  OnScreenNotices notices(statusItem_);
  notices.post("A workflow step failed", "The script ended with exit status 1 after writing to standard error.");
  notices.post(kEarlierClipboardLost, kEarlierClipboardLostWhy);
  NoticePopup* popup = notices.popup();
  ASSERT_NE(popup, nullptr);
  QApplication::processEvents();
  ASSERT_TRUE(popup->isVisible());
  ASSERT_LT(popup->frameGeometry().bottom(), panel.frameGeometry().top()) << "the notices are not above the panel";
  const auto inView = [](const QLabel* label) { return !label->visibleRegion().isEmpty(); };
  const QList<TokenLabel*> labels = popup->findChildren<TokenLabel*>();
  ASSERT_EQ(labels.size(), 4);
  for (const TokenLabel* label : labels) {
    SCOPED_TRACE(label->text().toStdString());
    if (inView(label)) {
      EXPECT_EQ(label->visibleRegion().boundingRect(), label->rect()) << "a line shows in part";
    }
  }
  for (int notice = 0; notice < 2; ++notice) {
    const TokenLabel* title = labels[2 * notice];
    const TokenLabel* body = labels[2 * notice + 1];
    if (inView(body)) {
      EXPECT_TRUE(inView(title)) << "a body shows without its title: " << body->text().toStdString();
    }
  }
  const TokenLabel* latestTitle = labels[2];
  const TokenLabel* latestBody = labels[3];
  ASSERT_TRUE(inView(latestTitle));
  EXPECT_EQ(latestTitle->shownText(), kEarlierClipboardLost) << "the title is cut with room for it whole";
  ASSERT_TRUE(inView(latestBody)) << "the room has lines for the body";
  if (latestBody->shownText() != latestBody->text()) {
    EXPECT_TRUE(latestBody->shownText().endsWith(QStringLiteral("\u2026"))) << latestBody->shownText().toStdString();
  }

  saveScreenshot(screenWith(panel, *popup), "notices-squeezed-above-the-panel.png");
  popup->close();
}

}  // namespace
}  // namespace vesk::testing
