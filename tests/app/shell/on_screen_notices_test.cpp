// What no notification server shows: with no tray to give the icon's message, a window of
// ours shows each notice as plain text, in the light and in the dark scheme, without taking
// the keyboard from the window in front, and standard error says the same. Screenshots of
// the window go to the build folder's screenshots/.
#include "app/on_screen_notices.hpp"

#include <gmock/gmock.h>

#include <algorithm>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/screenshots.hpp"
#include "app/status_item.hpp"
#include "platform/testing/recording_status_notifier_item.hpp"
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

TEST_F(OnScreenNoticesTest, WithoutATrayAWindowShowsTheNoticesAsPlainTextAndStandardErrorSaysThem) {
  // The window the user types in keeps the keyboard.
  QLineEdit typing;
  typing.show();
  typing.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&typing));

  OnScreenNotices notices(statusItem_);
  ::testing::internal::CaptureStderr();
  notices.post("The Trash could not be emptied", "\u201c<b>x</b> & a&amp;b.txt\u201d could not be deleted.");
  notices.post("Copied \u2014 press Ctrl+V to paste", "");
  const std::string said = ::testing::internal::GetCapturedStderr();
  // (Qt's offscreen platform has its say there too.)
  EXPECT_THAT(said, ::testing::HasSubstr("Vesk Launcher: The Trash could not be emptied: \u201c<b>x</b> & "
                                         "a&amp;b.txt\u201d could not be deleted.\n"));
  EXPECT_THAT(said, ::testing::HasSubstr("Vesk Launcher: Copied \u2014 press Ctrl+V to paste\n"));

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
  ::testing::internal::CaptureStderr();
  QStringList expected;
  for (int i = 1; i <= NoticePopup::kMostNotices + 2; ++i) {
    notices.post("Notice " + std::to_string(i), "");
    if (i > 2) expected << QStringLiteral("Notice %1").arg(i);
  }
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(notices.popup()->shownNotices(), expected);
  notices.popup()->close();
}

// A long notice that comes while the window is open wraps onto every line it needs, never
// inside the command it names, and the window grows to show them all; none is squeezed into
// the room of one.
TEST_F(OnScreenNoticesTest, ALongNoticeAddedToTheOpenWindowGetsEveryLine) {
  OnScreenNotices notices(statusItem_);
  ::testing::internal::CaptureStderr();
  notices.post("\u201cproject/share\u201d was left in the Trash", "Another file system is mounted there");
  notices.post("Vesk Launcher runs without a tray icon",
               "This desktop has no tray. Press Ctrl+Space to open Vesk Launcher; for Settings, type \u201cVesk "
               "Launcher Settings\u201d there, or run /work/main/build/bin/VeskLauncher --settings.");
  ::testing::internal::GetCapturedStderr();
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

}  // namespace
}  // namespace vesk
