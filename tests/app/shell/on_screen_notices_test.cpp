// What no notification server shows: with no tray to give the icon's message, a window of
// ours shows each notice as plain text, in the light and in the dark scheme, without taking
// the keyboard from the window in front; a few lines of each, the same one once, never taller
// than the screen's free area. Screenshots of the window go to the build folder's
// screenshots/.
#include "app/on_screen_notices.hpp"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "app/screenshots.hpp"
#include "app/status_item.hpp"
#include "platform/testing/recording_status_notifier_item.hpp"
#include "services/text_inserter.hpp"
#include "support/event_loop.hpp"
#include "ui/notice_popup.hpp"
#include "ui/theme/scheme_palette.hpp"
#include "ui/token_label.hpp"

namespace vesk {
namespace {

class OnScreenNoticesTest : public ::testing::Test {
 protected:
  ~OnScreenNoticesTest() override { QApplication::setPalette(desktop_); }

  QPalette desktop_ = QApplication::palette();
  testing::RecordingStatusNotifierItem busItem_;
  StatusItem statusItem_{nullptr, busItem_};
};

TEST_F(OnScreenNoticesTest, WithoutATrayAWindowShowsTheNoticesAsPlainText) {
  // The window the user types in keeps the keyboard.
  QLineEdit typing;
  typing.show();
  typing.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&typing));

  OnScreenNotices notices(statusItem_);
  notices.post("The Trash could not be emptied", "\u201c<b>x</b> & a&amp;b.txt\u201d could not be deleted.");
  notices.post("Copied \u2014 press Ctrl+V to paste", "");

  NoticePopup* popup = notices.popup();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->isVisible());
  EXPECT_EQ(popup->shownNotices(),
            (QStringList{"The Trash could not be emptied\n\u201c<b>x</b> & a&amp;b.txt\u201d could not be deleted.",
                         "Copied \u2014 press Ctrl+V to paste"}));
  EXPECT_TRUE(popup->testAttribute(Qt::WA_ShowWithoutActivating));
  EXPECT_TRUE(popup->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(typing.isActiveWindow());
  EXPECT_EQ(QApplication::focusWidget(), &typing);

  for (const auto scheme : {ColorSchemePreference::light, ColorSchemePreference::dark}) {
    QApplication::setPalette(paletteForScheme(scheme, desktop_));
    QApplication::processEvents();
    testing::saveScreenshot(
        *popup, scheme == ColorSchemePreference::light ? "notice_popup_light.png" : "notice_popup_dark.png");
  }

  // It bypasses the window manager, which would otherwise give it the keyboard on some desktops;
  // a click on its text gives it the keyboard: Tab reaches Dismiss, and Escape closes the window.
  EXPECT_TRUE(popup->windowFlags() & Qt::X11BypassWindowManagerHint);
  auto* text = popup->findChild<QLabel*>();
  ASSERT_NE(text, nullptr);
  QTest::mouseClick(text, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitForWindowActive(popup));
  auto* dismiss = popup->findChild<QPushButton*>();
  ASSERT_NE(dismiss, nullptr);
  EXPECT_TRUE(dismiss->focusPolicy() & Qt::TabFocus);
  QTest::keyClick(popup, Qt::Key_Escape);
  EXPECT_FALSE(popup->isVisible());

  // Opened again, it shows the new notice alone.
  notices.post("A workflow step failed", "");
  EXPECT_TRUE(popup->isVisible());
  EXPECT_EQ(popup->shownNotices(), QStringList{"A workflow step failed"});
}

TEST_F(OnScreenNoticesTest, TheWindowKeepsTheLatestNotices) {
  OnScreenNotices notices(statusItem_);
  QStringList expected;
  for (int i = 1; i <= NoticePopup::kMostNotices + 2; ++i) {
    notices.post("Notice " + std::to_string(i), "");
    if (i > 2) expected << QStringLiteral("Notice %1").arg(i);
  }
  EXPECT_EQ(notices.popup()->shownNotices(), expected);
  notices.popup()->close();
}

// The same notice again while it shows is shown once, last, with how many times it came; a
// notice no longer true is taken out, and the window closes with the last one.
TEST_F(OnScreenNoticesTest, TheSameNoticeShowsOnceWithItsCountAndAWithdrawnOneGoes) {
  OnScreenNotices notices(statusItem_);
  const std::string noTray = "This desktop has no tray.";
  notices.post("Vesk Launcher runs without a tray icon", noTray);
  notices.post("A workflow step failed", "exit status 1");
  notices.post("Vesk Launcher runs without a tray icon", noTray);
  notices.post("Vesk Launcher runs without a tray icon", noTray);
  notices.post("Copied", "");
  notices.post("Copied", "");
  NoticePopup* popup = notices.popup();
  EXPECT_EQ(popup->shownNotices(),
            (QStringList{"A workflow step failed\nexit status 1",
                         "Vesk Launcher runs without a tray icon (3 times)\n" + QString::fromStdString(noTray),
                         "Copied (2 times)"}));

  notices.withdraw("Vesk Launcher runs without a tray icon", noTray);
  notices.withdraw("Never posted", "");
  EXPECT_EQ(popup->shownNotices(), (QStringList{"A workflow step failed\nexit status 1", "Copied (2 times)"}));
  EXPECT_TRUE(popup->isVisible());
  notices.withdraw("A workflow step failed", "exit status 1");
  notices.withdraw("Copied", "");
  EXPECT_FALSE(popup->isVisible()) << "the window stays with no notice left";
}

// A name that holds ESC, BEL and a right-to-left override shows them as escapes: the words
// after the name keep their order, and nothing shows as a box.
TEST_F(OnScreenNoticesTest, ControlsInANameShowEscaped) {
  OnScreenNotices notices(statusItem_);
  notices.post("\u201cbad\x1b[2J\x07\u202Etxt.exe\u201d could not be deleted", "line one\nline\ttwo");
  EXPECT_EQ(notices.popup()->shownNotices(),
            QStringList{"\u201cbad\\x1b[2J\\x07\\u202etxt.exe\u201d could not be deleted\nline one\nline\\ttwo"});
  testing::saveScreenshot(*notices.popup(), "notice_popup_controls.png");
  notices.popup()->close();
}

// A long notice that comes while the window is open wraps onto every line it needs, never
// inside the command it names, and the window grows to show them all; none is squeezed into
// the room of one.
TEST_F(OnScreenNoticesTest, ALongNoticeAddedToTheOpenWindowGetsEveryLine) {
  OnScreenNotices notices(statusItem_);
  notices.post("\u201cproject/share\u201d was left in the Trash", "Another file system is mounted there");
  notices.post("Vesk Launcher runs without a tray icon",
               "This desktop has no tray. Press Ctrl+Space to open Vesk Launcher; for Settings, type \u201cVesk "
               "Launcher Settings\u201d there, or run /work/main/build/bin/VeskLauncher --settings.");
  NoticePopup* popup = notices.popup();
  ASSERT_NE(popup, nullptr);
  const QList<QLabel*> labels = popup->findChildren<QLabel*>();
  ASSERT_EQ(labels.size(), 4);
  // (Qt shows a widget added to an open window's layout from the event loop.)
  EXPECT_TRUE(testing::runUntil(
      [&] { return std::all_of(labels.begin(), labels.end(), [](QLabel* label) { return label->isVisible(); }); },
      5000));
  for (const QLabel* label : labels) {
    EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
  }
  // The command it names stays on one line, path and option whole.
  const auto* body = static_cast<const TokenLabel*>(labels.back());
  EXPECT_THAT(body->shownText().toStdString(),
              ::testing::HasSubstr(unbrokenCommands("/work/main/build/bin/VeskLauncher --settings").toStdString()));
  testing::saveScreenshot(*popup, "notice_popup_two_notices.png");
  popup->close();
}

// A title longer than a line, with room for it all: every word shows, the title over its
// body, nothing cut. Saved as screenshots/notice-long-title.png.
TEST_F(OnScreenNoticesTest, ALongTitleWithRoomShowsWhole) {
  OnScreenNotices notices(statusItem_);
  notices.post(kEarlierClipboardLost, kEarlierClipboardLostWhy);
  NoticePopup* popup = notices.popup();
  ASSERT_NE(popup, nullptr);
  QApplication::processEvents();
  const QList<TokenLabel*> labels = popup->findChildren<TokenLabel*>();
  ASSERT_EQ(labels.size(), 2);
  for (const TokenLabel* label : labels) {
    SCOPED_TRACE(label->text().toStdString());
    EXPECT_EQ(label->shownText(), label->text());
    EXPECT_GE(label->height(), label->heightForWidth(label->width()));
    EXPECT_EQ(label->visibleRegion().boundingRect(), label->rect());
  }
  EXPECT_GT(labels[0]->height(), labels[0]->fontMetrics().lineSpacing()) << "the title takes two lines";
  testing::saveScreenshot(*popup, "notice-long-title.png");
  popup->close();
}

// A path or a command wider than the window's line (a build folder's launcher beside the
// first-run window, which leaves the notices a narrow band) breaks inside rather than run off
// the window's edge; the words around it still break between words.
TEST_F(OnScreenNoticesTest, AWordWiderThanTheLineBreaksInsideIt) {
  const QString command = "/home/someone/projects/vesk-launcher/build-release/bin/VeskLauncher --settings";
  TokenLabel label(command, nullptr, QApplication::font(), TokenLabel::Lines::wrapped);
  const int line = label.fontMetrics().lineSpacing();
  const int commandWidth = label.fontMetrics().horizontalAdvance(command);
  for (const int parts : {2, 3}) {
    SCOPED_TRACE(parts);
    const int width = commandWidth / parts;
    label.setFixedSize(width, label.heightForWidth(width));
    EXPECT_GE(label.height(), line * parts) << "the command takes as many lines as it needs";
    // The lines are painted down to the height asked for.
    QImage painted(label.size(), QImage::Format_ARGB32_Premultiplied);
    painted.fill(Qt::transparent);
    label.render(&painted);
    int lowest = 0;
    for (int y = 0; y < painted.height(); ++y)
      for (int x = 0; x < painted.width(); ++x)
        if (qAlpha(painted.pixel(x, y)) > 0) lowest = y;
    EXPECT_GT(lowest, label.height() - line) << "the last line is painted where the height says";
  }
  // Where every word fits, the lines are Qt's own.
  TokenLabel plain("Another file system is mounted there", nullptr, QApplication::font(), TokenLabel::Lines::wrapped);
  EXPECT_EQ(plain.heightForWidth(120), static_cast<const QLabel&>(plain).QLabel::heightForWidth(120));
}

// A script's output as a notice's body: a megabyte, then fifteen, then four long failures.
// Each shows its first lines; the window stays within the screen's free area, clear of a bar at
// its top, with Dismiss in view, in the light and in the dark scheme.
TEST_F(OnScreenNoticesTest, HugeNoticesShowAFewLinesInAWindowThatFitsTheScreen) {
  std::string line = "error: ";
  for (int i = 0; line.size() < 100; ++i) line += "word" + std::to_string(i) + " ";
  const auto output = [&](std::size_t bytes) {
    std::string text;
    text.reserve(bytes + line.size());
    while (text.size() < bytes) text += line + "\n";
    return text;
  };
  const std::string megabyte = output(1024 * 1024), fifteen = output(15 * 1024 * 1024);
  std::vector<std::string> failures;
  for (int i = 1; i <= 4; ++i) failures.push_back(output(64 * 1024 + i));
  OnScreenNotices notices(statusItem_);
  // The main thread is held only for the few lines shown: whole, these took it for most of a
  // minute. The bound is far above the work, for a busy machine.
  const auto start = std::chrono::steady_clock::now();
  notices.post("The step \u201cBuild\u201d failed", megabyte);
  notices.post("The step \u201cBuild\u201d failed again", fifteen);
  for (int i = 1; i <= 4; ++i) notices.post("Workflow " + std::to_string(i) + " failed", failures[i - 1]);
  QApplication::processEvents();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));

  NoticePopup* popup = notices.popup();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->shownNotices().size(), NoticePopup::kMostNotices);
  for (const QString& shown : popup->shownNotices()) {
    EXPECT_LE(shown.count('\n'), 1 + 6) << "a title and six lines of body";
    EXPECT_TRUE(shown.endsWith(QStringLiteral("\u2026")));
  }
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect area = screen->availableGeometry();
  auto* dismiss = popup->findChild<QPushButton*>();
  ASSERT_NE(dismiss, nullptr);
  // The latest is in view.
  const QList<QLabel*> labels = popup->findChildren<QLabel*>();
  ASSERT_FALSE(labels.isEmpty());
  EXPECT_TRUE(testing::runUntil([&] { return !labels.back()->visibleRegion().isEmpty(); }, 5000))
      << "the latest notice is scrolled out of view";
  for (const auto scheme : {ColorSchemePreference::light, ColorSchemePreference::dark}) {
    QApplication::setPalette(paletteForScheme(scheme, desktop_));
    QApplication::processEvents();
    EXPECT_TRUE(area.contains(popup->frameGeometry())) << "the window leaves the screen";
    EXPECT_GE(popup->y() - area.top(), NoticePopup::kUntoldBarRoom) << "the window may lie under a bar";
    EXPECT_TRUE(dismiss->isVisible());
    EXPECT_TRUE(area.contains(QRect(dismiss->mapToGlobal(QPoint(0, 0)), dismiss->size())))
        << "Dismiss is off the screen";
    EXPECT_TRUE(popup->rect().contains(QRect(dismiss->mapTo(popup, QPoint(0, 0)), dismiss->size())))
        << "Dismiss is cut off";
    testing::saveScreenshot(
        *popup, scheme == ColorSchemePreference::light ? "notice_popup_huge_light.png" : "notice_popup_huge_dark.png");
  }
  popup->close();
}

}  // namespace
}  // namespace vesk
