// Where no notification server shows a notice and Qt's icon sits in an X11 tray, the icon's own
// message beside it says it, its title and body as plain text, controls shown escaped, and no
// window of ours opens. A screenshot goes to the build folder's screenshots/.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QSystemTrayIcon>
#include <QTextDocument>

#include <filesystem>

#include "app/on_screen_notices.hpp"
#include "app/status_item.hpp"
#include "platform/testing/recording_status_notifier_item.hpp"
#include "x_test_client.hpp"

namespace vesk {
namespace {

using namespace std::chrono_literals;

// Qt's own message beside the tray icon, a window of its own while it shows.
QWidget* trayMessage() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->isVisible() && QByteArray(widget->metaObject()->className()) == "QBalloonTip") return widget;
  return nullptr;
}

TEST(TrayMessageX11, ANoticeWithoutAServerShowsInTheIconsOwnMessage) {
  QProcess trayer;
  trayer.start("trayer", {"--edge", "top", "--align", "right", "--widthtype", "pixel", "--width", "120"});
  ASSERT_TRUE(trayer.waitForStarted()) << "trayer must be installed";
  ASSERT_TRUE(testing::spinUntil([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, 10000ms));

  testing::RecordingStatusNotifierItem busItem;
  {
    StatusItem statusItem(nullptr, busItem);
    statusItem.show();
    ASSERT_TRUE(statusItem.icon()->isVisible());
    OnScreenNotices notices(statusItem);
    notices.post("\u201C<b>x</b>\x1b\u202E.txt\u201D could not be deleted", "a&amp;b <i>stays</i> as it is");
    QWidget* message = nullptr;
    ASSERT_TRUE(testing::spinUntil([&] { return (message = trayMessage()) != nullptr; }, 10000ms));
    EXPECT_EQ(notices.popup(), nullptr) << "the tray's message says it: no window of ours opens";

    // What the message shows, read as its labels lay it out.
    QStringList shown;
    for (const QLabel* label : message->findChildren<QLabel*>()) {
      if (label->text().isEmpty() || !label->pixmap().isNull()) continue;
      const bool rich = label->textFormat() == Qt::RichText ||
                        (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
      QTextDocument document;
      if (rich) document.setHtml(label->text());
      shown << (rich ? document.toPlainText() : label->text());
    }
    EXPECT_TRUE(shown.contains("\u201C<b>x</b>\\x1b\\u202e.txt\u201D could not be deleted"))
        << shown.join(" | ").toStdString();
    EXPECT_TRUE(shown.contains("a&amp;b <i>stays</i> as it is")) << shown.join(" | ").toStdString();

    const std::filesystem::path shots = std::filesystem::path(VESK_BUILD_DIR) / "screenshots";
    std::filesystem::create_directories(shots);
    message->grab().save(QString::fromStdString((shots / "tray-message-x11.png").string()));
    message->close();
  }
  trayer.terminate();
  trayer.waitForFinished();
}

}  // namespace
}  // namespace vesk
