// The clipboard monitor against a real X server: copies made by other programs (xclip, and
// a small owner of the test's that offers several formats at once), the application's own
// clipboard, and windows of the test standing for the application copied from.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "model/app_model.hpp"
#include "platform/qt/qt_clipboard.hpp"
#include "platform/qt/qt_scheduler.hpp"
#include "platform/testing/fake_folder_watcher.hpp"
#include "platform/testing/fixed_input_trust.hpp"
#include "platform/testing/recording_notifications.hpp"
#include "platform/x11/x11_active_application.hpp"
#include "services/clipboard_monitor.hpp"
#include "support/file_bytes.hpp"
#include "support/temp_folder.hpp"
#include "x_clipboard_owner.hpp"
#include "x_test_client.hpp"

namespace vesk {
namespace {

using namespace std::chrono_literals;
using testing::spinUntil;

unsigned mode(const std::filesystem::path& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mode & 0777;
}

// Qt's timers with a clock the test can move on, which keeps the repeating timers asked of it.
class WatchedScheduler final : public Scheduler {
 public:
  Token after(std::chrono::milliseconds delay, Work work) override { return timers_.after(delay, std::move(work)); }
  Token every(std::chrono::milliseconds interval, Work work) override {
    repeating.push_back(interval);
    return timers_.every(interval, std::move(work));
  }
  void cancel(Token token) override { timers_.cancel(token); }
  Date now() const override { return timers_.now().adding(ahead_); }
  void moveOn(double seconds) { ahead_ += seconds; }

  std::vector<std::chrono::milliseconds> repeating;

 private:
  QtScheduler timers_;
  double ahead_ = 0;
};

class ClipboardMonitorX11 : public ::testing::Test {
 protected:
  ClipboardMonitorX11() {
    window = windows.createWindow("gedit", "Gedit");
    windows.focus(window);
  }

  // Made and started on first use.
  ClipboardMonitor& monitor() {
    if (!monitor_) {
      monitor_ = std::make_unique<ClipboardMonitor>(
          ClipboardMonitorServices{model, clipboard, tracker, scheduler, notifications});
      monitor_->start();
    }
    return *monitor_;
  }
  // Waits for another program's copy to reach us: the change and the content offered (a
  // change may still be on its way from an earlier copy).
  void awaitCopy(std::int64_t before, const std::function<bool()>& arrived) {
    ASSERT_TRUE(spinUntil([&] { return clipboard.changeCount() != before && arrived(); })) << "the copy never arrived";
  }
  void xclip(const std::string& content, const std::vector<std::string>& extra = {}) {
    auto before = clipboard.changeCount();
    std::vector<std::string> arguments{"-selection", "clipboard"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    if (extra.empty()) arguments.push_back("-i");
    ASSERT_EQ(testing::run("xclip", arguments, content), 0);
    awaitCopy(before, [&] {
      if (extra.empty()) return clipboard.text() == content;
      return QGuiApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("image/png"));
    });
  }
  // The monitor's look at a copy that has reached us, and the text it asked another program
  // for, if it asked.
  void awaitLook() {
    ASSERT_TRUE(spinUntil([&] { return !monitor().isBusy(); })) << "the copied text never arrived";
  }
  void copyAndAwaitLook(const std::string& text) {
    monitor();
    xclip(text);
    awaitLook();
  }
  const std::vector<ClipboardItem>& history() const { return model.clipboardHistory->items; }

  testing::TempFolder folder;
  WatchedScheduler scheduler;
  testing::FakeFolderWatcher watcher;
  testing::FixedInputTrust trust;
  AppModel model{AppModelServices{folder.path(), scheduler, watcher, trust}};
  QtClipboard clipboard;
  X11ActiveApplicationTracker tracker;
  testing::XTestClient windows;
  Window window = 0;
  testing::RecordingNotifications notifications;
  std::unique_ptr<ClipboardMonitor> monitor_;
};

TEST_F(ClipboardMonitorX11, TextALinkAndAnImageAreRecordedAndKeptPrivate) {
  monitor().start();
  xclip("some words");
  ASSERT_TRUE(spinUntil([&] { return history().size() == 1; }, 1500ms));
  EXPECT_EQ(history()[0].text, "some words");
  EXPECT_EQ(history()[0].kind, ClipboardKind::text);
  EXPECT_EQ(history()[0].sourceApp, "Gedit");  // no desktop entry: the window's class

  xclip("https://example.com/page");
  ASSERT_TRUE(spinUntil([&] { return history().size() == 2; }, 1500ms));
  EXPECT_EQ(history()[0].kind, ClipboardKind::link);

  QImage image(64, 48, QImage::Format_RGB32);
  image.fill(Qt::darkGreen);
  auto png = folder / "copied.png";
  ASSERT_TRUE(image.save(QString::fromStdString(png.string())));
  xclip("", {"-t", "image/png", "-i", png.string()});
  ASSERT_TRUE(spinUntil([&] { return history().size() == 3; }));
  const ClipboardItem& item = history()[0];
  EXPECT_EQ(item.kind, ClipboardKind::image);
  EXPECT_EQ(item.text, "Image 64 \u00D7 48");
  ASSERT_EQ(item.imageFile, item.id + ".png");
  auto saved = folder / "Clipboard" / *item.imageFile;
  EXPECT_EQ(QImage(QString::fromStdString(saved.string())).size(), QSize(64, 48));
  EXPECT_EQ(mode(saved), 0600u);
  EXPECT_EQ(mode(folder / "Clipboard"), 0700u);

  model.saveAll();
  EXPECT_EQ(mode(folder / "clipboard.json"), 0600u);
  EXPECT_NE(testing::contents(folder / "clipboard.json").find("some words"), std::string::npos);
}

TEST_F(ClipboardMonitorX11, ACopyIsSeenByTheChangeNoticeAloneWithoutATimer) {
  const auto theModels = scheduler.repeating.size();
  monitor();
  xclip("told, not polled");
  ASSERT_TRUE(spinUntil([&] { return !history().empty(); }));
  EXPECT_EQ(history()[0].text, "told, not polled");
  // The monitor's one repeating timer is the hourly pruning: nothing looks at the clipboard on
  // a clock.
  EXPECT_EQ(
      std::vector(scheduler.repeating.begin() + static_cast<std::ptrdiff_t>(theModels), scheduler.repeating.end()),
      std::vector{ClipboardMonitor::pruneInterval});
}

TEST_F(ClipboardMonitorX11, PasswordsOfferedWithAMarkerNeverReachTheHistoryFile) {
  monitor();
  struct Case {
    const char* marker;
    const char* value;
  };
  for (const Case& c : {Case{"x-kde-passwordManagerHint", "secret"}, Case{"org.nspasteboard.ConcealedType", ""}}) {
    SCOPED_TRACE(c.marker);
    auto before = clipboard.changeCount();
    std::string secret = std::string("hunter2-") + c.marker;
    testing::XClipboardOwner owner({{"UTF8_STRING", secret}, {c.marker, c.value}});
    awaitCopy(before, [&] { return clipboard.text() == secret; });
    awaitLook();
  }
  EXPECT_TRUE(history().empty());
  {
    auto before = clipboard.changeCount();
    testing::XClipboardOwner owner({{"UTF8_STRING", "an ordinary copy"}, {"text/html", "<b>an ordinary copy</b>"}});
    awaitCopy(before, [&] { return clipboard.text() == "an ordinary copy"; });
    awaitLook();
  }
  ASSERT_EQ(history().size(), 1u);
  EXPECT_EQ(history()[0].text, "an ordinary copy");
  model.saveAll();
  EXPECT_EQ(testing::contents(folder / "clipboard.json").find("hunter2"), std::string::npos);
}

TEST_F(ClipboardMonitorX11, WhatIsNotRecorded) {
  xclip("there at start");
  awaitLook();

  AppSettings settings = model.settings.get();
  settings.clipboard.enabled = false;
  model.settings.set(settings);
  copyAndAwaitLook("while history is off");
  settings.clipboard.enabled = true;
  model.settings.set(settings);
  awaitLook();

  // A copy the monitor sees while the quiet window is open is used up, even once the window
  // closes.
  clipboard.ignorePasteboardChanges(scheduler.now().adding(1.0));
  xclip("copied in the quiet window");
  awaitLook();
  scheduler.moveOn(1.0);
  awaitLook();

  // A window whose class maps to a default excluded application.
  std::filesystem::path applications = std::filesystem::path(qgetenv("XDG_DATA_HOME").toStdString()) / "applications";
  std::ofstream(applications / "org.keepassxc.KeePassXC.desktop")
      << "[Desktop Entry]\nType=Application\nName=KeePassXC\nExec=true\n";
  Window vault = windows.createWindow("keepassxc", "KeePassXC");
  windows.focus(vault);
  ASSERT_TRUE(spinUntil([&] { return tracker.current() && tracker.current()->bundleID == "org.keepassxc.KeePassXC"; }));
  copyAndAwaitLook("copied in the password manager");
  EXPECT_TRUE(history().empty());

  windows.focus(window);
  copyAndAwaitLook("copied in the editor");
  ASSERT_EQ(history().size(), 1u);
  EXPECT_EQ(history()[0].text, "copied in the editor");
}

// xclip run while a window of ours has the keyboard (the panel, before the window manager gives
// the keyboard back as it hides): the copy is xclip's, whose window tells no application, and
// never said to come from us; once another window has the keyboard, the copy is its.
TEST_F(ClipboardMonitorX11, ACopyMadeWhileOurWindowIsActiveIsNeverOurs) {
  QLineEdit panel;
  panel.show();
  panel.activateWindow();
  windows.focus(static_cast<Window>(panel.winId()));
  ASSERT_TRUE(spinUntil([&] { return tracker.current() && tracker.current()->ownWindow; }))
      << "our own window is not told as ours";
  ASSERT_EQ(tracker.current()->name, "Test Window") << "the desktop entry names our window";
  monitor();
  xclip("copied by xclip");
  ASSERT_TRUE(spinUntil([&] { return history().size() == 1; }));
  EXPECT_EQ(history()[0].text, "copied by xclip");
  EXPECT_EQ(history()[0].sourceApp, std::nullopt);
  EXPECT_EQ(history()[0].sourceBundleID, std::nullopt);

  panel.hide();
  windows.focus(window);
  ASSERT_TRUE(spinUntil([&] { return tracker.current() && !tracker.current()->ownWindow; }));
  copyAndAwaitLook("copied in the editor");
  ASSERT_EQ(history().size(), 2u);
  EXPECT_EQ(history()[0].sourceApp, "Gedit");
}

TEST_F(ClipboardMonitorX11, TextIsCutAfterOneHundredThousandCharacters) {
  monitor();
  for (std::size_t length : {100'000u, 100'001u}) {
    SCOPED_TRACE(length);
    std::string copied;
    for (std::size_t i = 0; i < length; ++i) copied.push_back(static_cast<char>('a' + i % 26));
    copyAndAwaitLook(copied);
    ASSERT_FALSE(history().empty());
    EXPECT_EQ(history()[0].text, copied.substr(0, 100'000));
  }
}

TEST_F(ClipboardMonitorX11, AHugeCopyIsCutWhileTheMainThreadGoesOn) {
  monitor();
  std::string copied(200u << 20, ' ');
  for (std::size_t i = 0; i < copied.size(); ++i) copied[i] = static_cast<char>('a' + i % 26);
  auto before = clipboard.changeCount();
  // xclip holds the copy in its own process and sends it in increments, as editors do.
  ASSERT_EQ(testing::run("xclip", {"-selection", "clipboard", "-i"}, copied), 0);
  awaitCopy(before, [] { return true; });
  std::string expected = copied.substr(0, ClipboardMonitor::maxTextCharacters);
  copied = std::string();

  int ticksWhileReading = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] { ticksWhileReading += monitor().isBusy() ? 1 : 0; });
  ticker.start(5);
  EXPECT_TRUE(monitor().isBusy()) << "the text is fetched while the main thread goes on";
  ASSERT_TRUE(spinUntil([&] { return !monitor().isBusy(); }, 120s)) << "the copied text never arrived";
  EXPECT_GE(ticksWhileReading, 2) << "the main thread kept running its timers during the transfer";
  ASSERT_EQ(history().size(), 1u);
  EXPECT_EQ(history()[0].text, expected);
}

std::string encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes.toStdString();
}

TEST_F(ClipboardMonitorX11, AnImageIsTakenInAFormatQtReadsPngBeforeTheOthers) {
  QImage wide(4, 3, QImage::Format_RGB32), square(5, 5, QImage::Format_RGB32);
  wide.fill(Qt::red);
  square.fill(Qt::blue);
  struct Case {
    std::vector<std::pair<std::string, std::string>> offered;
    std::optional<std::string> recorded;
  };
  const Case cases[] = {
      {{{"image/bmp", encoded(square, "BMP")}, {"image/png", encoded(wide, "PNG")}}, "Image 4 \u00D7 3"},
      {{{"image/bmp", encoded(square, "BMP")}}, "Image 5 \u00D7 5"},
      {{{"image/x-vesk-unknown", "not for Qt"}}, std::nullopt},
  };
  monitor();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offered.front().first);
    const std::size_t count = history().size();
    auto before = clipboard.changeCount();
    testing::XClipboardOwner owner(c.offered);
    awaitCopy(before, [] { return true; });
    awaitLook();
    ASSERT_EQ(history().size(), count + (c.recorded ? 1 : 0));
    if (c.recorded) {
      EXPECT_EQ(history()[0].text, *c.recorded);
    }
  }
  EXPECT_TRUE(notifications.posted().empty());
}

TEST_F(ClipboardMonitorX11, ALargeImageIsKeptScaledDownWhileTheMainThreadGoesOn) {
  monitor();
  auto png = folder / "large.png";
  {
    // 144 MB once decoded whole: more than Qt decodes at all.
    QImage image(6000, 6000, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(QString::fromStdString(png.string())));
  }
  xclip("", {"-t", "image/png", "-i", png.string()});

  int ticksWhileReading = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] { ticksWhileReading += monitor().isBusy() ? 1 : 0; });
  ticker.start(5);
  ASSERT_TRUE(spinUntil([&] { return !monitor().isBusy(); }, 120s)) << "the copied image was never written";
  EXPECT_GE(ticksWhileReading, 2) << "the main thread kept running its timers while the image was read";
  ASSERT_EQ(history().size(), 1u);
  EXPECT_EQ(history()[0].text, "Image 4096 \u00D7 4096");
  EXPECT_EQ(QImage(QString::fromStdString((folder / "Clipboard" / *history()[0].imageFile).string())).size(),
            QSize(4096, 4096));
  EXPECT_TRUE(notifications.posted().empty());
}

}  // namespace
}  // namespace vesk
