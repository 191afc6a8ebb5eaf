// Text insertion and the selected text against a real X server: a Qt window of the test
// receives the paste, X clients of the test stand for a terminal and for other programs'
// copies.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>

#include "platform/expected_key_events.hpp"
#include "platform/qt/qt_clipboard.hpp"
#include "platform/qt/qt_scheduler.hpp"
#include "platform/testing/recording_notifications.hpp"
#include "platform/x11/x11_active_application.hpp"
#include "platform/x11/x11_key_poster.hpp"
#include "services/text_inserter.hpp"
#include "window_manager.hpp"
#include "x_clipboard_owner.hpp"
#include "x_test_client.hpp"

#include <X11/Xatom.h>

namespace vesk {
namespace {

using namespace std::chrono_literals;

// The PRIMARY selection as Qt reads it, waiting for its owner (a test's, which answers).
std::string primaryText() { return QGuiApplication::clipboard()->text(QClipboard::Selection).toStdString(); }
using testing::spinFor;
using testing::spinUntil;

class TextInsertionX11 : public ::testing::Test {
 protected:
  explicit TextInsertionX11(testing::WindowManager windowManager = testing::WindowManager::none)
      : manager(windowManager) {
    // Whatever an earlier test left selected is gone.
    testing::XTestClient x;
    XSetSelectionOwner(x.display(), XA_PRIMARY, None, CurrentTime);
    XSync(x.display(), False);
    spinUntil([&] { return primaryText().empty(); });
    edit.resize(300, 40);
    edit.show();
    edit.activateWindow();
    spinUntil([&] { return edit.hasFocus() && tracker.current() && tracker.current()->window == edit.winId(); });
  }

  void putTextAndImage() {
    auto* data = new QMimeData;
    data->setText(QStringLiteral("user text"));
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    data->setImageData(image);
    QGuiApplication::clipboard()->setMimeData(data);
  }

  // Over the user's text and image, pastes "Hello" into a window of `other`, which reads
  // nothing unless the test does; returns once the text is on the clipboard.
  void pasteHelloInto(testing::XTestClient& other) {
    Window window = other.createWindow("gedit", "Gedit");
    other.focus(window);
    ASSERT_TRUE(spinUntil([&] { return tracker.current() && tracker.current()->window == window; }));
    putTextAndImage();
    inserter.insert("Hello", true, complete);
    // The text is offered once what the clipboard and the selection held has been read (looked
    // for without reading it, which would pass for the paste's read).
    ASSERT_TRUE(spinUntil([&] { return clipboard.holdsOwnContent(); }));
  }

  testing::RunningWindowManager manager;
  QLineEdit edit;
  QtClipboard clipboard;
  ExpectedKeyEvents expected;
  X11KeyPoster keys{expected};
  X11ActiveApplicationTracker tracker;
  QtScheduler scheduler;
  testing::RecordingNotifications notifications;
  TextInserter inserter{TextInserterServices{clipboard, keys, tracker, scheduler, notifications}};
  int completions = 0;
  std::function<void(Insertion)> complete = [this](Insertion) { ++completions; };
};

TEST_F(TextInsertionX11, TheTextIsPastedAndTextWithImageComeBackMarkedTransient) {
  ASSERT_TRUE(edit.hasFocus());
  putTextAndImage();
  inserter.insert("Hello, world", true, complete);
  ASSERT_TRUE(spinUntil([&] { return completions == 1; }));
  EXPECT_EQ(edit.text(), "Hello, world");

  const QMimeData* now = QGuiApplication::clipboard()->mimeData();
  EXPECT_EQ(now->text(), "user text");
  EXPECT_TRUE(now->hasImage());
  EXPECT_EQ(qvariant_cast<QImage>(now->imageData()).size(), QSize(4, 3));
  EXPECT_TRUE(now->hasFormat(QStringLiteral("org.nspasteboard.TransientType")));

  // Another program sees every format and the marker.
  QString targets;
  QProcess xclip;
  xclip.start(QStringLiteral("xclip"), {"-selection", "clipboard", "-t", "TARGETS", "-o"});
  ASSERT_TRUE(spinUntil([&] { return xclip.state() == QProcess::NotRunning; }));
  targets = QString::fromUtf8(xclip.readAllStandardOutput());
  EXPECT_TRUE(targets.contains("org.nspasteboard.TransientType")) << targets.toStdString();
  EXPECT_TRUE(targets.contains("image/png")) << targets.toStdString();
  EXPECT_TRUE(targets.contains("UTF8_STRING")) << targets.toStdString();
}

// A picture from the clipboard history reaches other programs as the kept file's own bytes,
// and in another image format when one asks for it.
TEST_F(TextInsertionX11, APictureGoesOutAsItsOwnPngAndInOtherFormatsOnRequest) {
  QImage picture(4, 3, QImage::Format_ARGB32);
  picture.fill(Qt::blue);
  QByteArray png;
  QBuffer buffer(&png);
  ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG"));
  clipboard.writeImage(png);

  auto read = [](const char* target) {
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"), {"-selection", "clipboard", "-t", target, "-o"});
    spinUntil([&] { return xclip.state() == QProcess::NotRunning; });
    return xclip.readAllStandardOutput();
  };
  EXPECT_EQ(read("image/png"), png);
  EXPECT_TRUE(read("TARGETS").contains("image/bmp"));
  EXPECT_EQ(QImage::fromData(read("image/bmp"), "BMP").size(), QSize(4, 3));
  EXPECT_EQ(QGuiApplication::clipboard()->image().pixelColor(0, 0), QColor(Qt::blue));
}

// Where the window that takes the focus meanwhile depends on a window manager: bare X and openbox.
class TextInsertionUnderAWindowManagerX11 : public TextInsertionX11,
                                            public ::testing::WithParamInterface<testing::WindowManager> {
 protected:
  TextInsertionUnderAWindowManagerX11() : TextInsertionX11(GetParam()) {}
};

TEST_P(TextInsertionUnderAWindowManagerX11, TheWindowTheTextWasAskedForGetsTheFocusBackBeforeThePaste) {
  testing::XTestClient other;
  Window prompt = other.createWindow("prompt", "Prompt");  // stands for a window that took the focus meanwhile
  other.focus(prompt);
  ASSERT_TRUE(spinUntil([&] { return tracker.current() && tracker.current()->window == prompt; }));
  inserter.insert("back home", false, complete, static_cast<WindowId>(edit.winId()));
  ASSERT_TRUE(spinUntil([&] { return completions == 1; }));
  EXPECT_EQ(edit.text(), "back home");
  for (const auto& key : other.takeKeys()) EXPECT_NE(key.keycode, 55u) << "the paste went to the wrong window";
}

INSTANTIATE_TEST_SUITE_P(, TextInsertionUnderAWindowManagerX11, testing::kWindowManagers, testing::windowManagerName);

TEST_F(TextInsertionX11, AnotherProgramsCopyOrSelectionIsSeenBeforeQtHearsOfIt) {
  struct Case {
    const char* selection;
    std::function<std::int64_t()> write;
    std::function<bool(std::int64_t)> holds;
  };
  const std::vector<Case> cases = {
      {"CLIPBOARD",
       [&] {
         clipboard.writeText("ours", false);
         return clipboard.changeCount();
       },
       [&](std::int64_t count) { return clipboard.holdsWrite(count); }},
      {"PRIMARY",
       [&] {
         clipboard.writeSelectedText("ours");
         return clipboard.selectionChangeCount();
       },
       [&](std::int64_t count) { return clipboard.holdsSelectionWrite(count); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selection);
    auto written = c.write();
    EXPECT_TRUE(c.holds(written));
    // The clipboard's content at large, as the clipboard monitor asks of it, the same way.
    const bool clipboardSelection = std::string_view(c.selection) == "CLIPBOARD";
    if (clipboardSelection) {
      EXPECT_TRUE(clipboard.holdsOwnContent());
    }
    testing::XClipboardOwner other({{"UTF8_STRING", "theirs"}}, c.selection);
    // No event loop ran since the other program took the selection.
    EXPECT_FALSE(c.holds(written));
    if (clipboardSelection) {
      EXPECT_FALSE(clipboard.holdsOwnContent());
    }
  }
}

// The paste goes to a window that never reads it, so the restore waits its longest; another
// program copies meanwhile.
TEST_F(TextInsertionX11, ACopyMadeByAnotherProgramInBetweenStays) {
  testing::XTestClient other;
  pasteHelloInto(other);
  testing::XClipboardOwner elsewhere({{"UTF8_STRING", std::string("copied elsewhere")}});
  ASSERT_TRUE(spinUntil([&] { return completions == 1; }, 10s));
  EXPECT_EQ(clipboard.text(), "copied elsewhere");
}

TEST_F(TextInsertionX11, AnApplicationThatReadsThePasteLateStillGetsTheText) {
  testing::XTestClient other;
  pasteHelloInto(other);
  spinFor(TextInserter::restoreDelay + 100ms);  // the application is busy for longer than the usual wait
  QProcess xclip;
  xclip.start(QStringLiteral("xclip"), {"-selection", "clipboard", "-o"});
  ASSERT_TRUE(spinUntil([&] { return xclip.state() == QProcess::NotRunning; }, 10s));
  EXPECT_EQ(xclip.readAllStandardOutput(), "Hello");
  ASSERT_TRUE(spinUntil([&] { return completions == 1; }));
  EXPECT_EQ(clipboard.text(), "user text");
}

TEST_F(TextInsertionX11, ATerminalGetsShiftInsertAndNeverCtrlC) {
  testing::XTestClient terminal;
  Window window = terminal.createWindow("xterm", "XTerm");
  terminal.focus(window);
  ASSERT_TRUE(spinUntil([&] { return tracker.current() && tracker.current()->pasteTarget == PasteTarget::terminal; }));

  std::optional<std::string> selection;
  inserter.selectedText([&](std::string text) { selection = text; });  // PRIMARY is empty
  ASSERT_TRUE(spinUntil([&] { return selection.has_value(); }));
  EXPECT_EQ(selection, "");
  inserter.insert("ls -l", true, complete);
  ASSERT_TRUE(spinUntil([&] { return completions == 1; }, 10s));  // the window never reads the paste
  // Nothing read it, so nothing is restored: the text waits in both selections, and the user
  // is told which key pastes it.
  EXPECT_EQ(primaryText(), "ls -l");
  EXPECT_EQ(clipboard.text(), "ls -l");
  EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("org.nspasteboard.TransientType")))
      << "an ordinary copy, which clipboard managers keep";
  EXPECT_EQ(notifications.posted(), (std::vector<std::pair<std::string, std::string>>{
                                        {"Copied — press Ctrl+Shift+V in a terminal, Ctrl+V elsewhere", ""}}));

  std::vector<testing::ReceivedKey> presses;
  for (const auto& key : terminal.takeKeys()) {
    if (key.press) presses.push_back(key);
  }
  constexpr unsigned cKeycode = 54, insertKeycode = 118;
  int pastes = 0;
  for (const auto& key : presses) {
    EXPECT_NE(key.keycode, cKeycode) << "C reached the terminal";
    if (key.keycode == insertKeycode) {
      ++pastes;
      EXPECT_EQ(key.state & (ControlMask | ShiftMask), unsigned(ShiftMask));
    }
  }
  EXPECT_EQ(pastes, 1);
}

TEST_F(TextInsertionX11, TheSelectedTextIsThePrimarySelectionWithNoKeyPosted) {
  ASSERT_EQ(testing::run("xclip", {"-selection", "primary", "-i"}, "picked words"), 0);
  ASSERT_TRUE(spinUntil([&] { return primaryText() == "picked words"; }));  // xclip's child took it
  testing::XTestClient keysSeen;
  keysSeen.watchRawKeys();
  std::optional<std::string> selection;
  inserter.selectedText([&](std::string text) { selection = text; });
  ASSERT_TRUE(spinUntil([&] { return selection.has_value(); }));
  EXPECT_EQ(selection, "picked words");
  spinFor(100ms);
  EXPECT_TRUE(keysSeen.takeRawKeys().empty());
  EXPECT_EQ(expected.pending(), 0u);
}

TEST_F(TextInsertionX11, WithoutPrimaryTheCopyRoundTripReadsTheSelection) {
  edit.setText(QStringLiteral("select me"));
  edit.selectAll();  // also sets PRIMARY...
  spinFor(50ms);
  QGuiApplication::clipboard()->clear(QClipboard::Selection);  // ...which an emptied PRIMARY undoes
  ASSERT_TRUE(spinUntil([&] { return primaryText().empty(); }));
  clipboard.writeText("before", false);
  std::optional<std::string> selection;
  inserter.selectedText([&](std::string text) { selection = text; });
  ASSERT_TRUE(spinUntil([&] { return selection.has_value(); }));
  EXPECT_EQ(selection, "select me");
  EXPECT_EQ(clipboard.text(), "before");
}

}  // namespace
}  // namespace vesk
