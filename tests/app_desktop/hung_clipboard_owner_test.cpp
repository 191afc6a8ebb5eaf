// The launcher while another program holds the clipboard and never sends it (a program that
// hangs: one that answers nothing, and one that lists its formats and sends none of them):
// `--toggle` and `--quit` answer at once, a default keyword typed into an xterm leaves the
// keyboard free within a second and the keys typed after it arrive in order, and a snippet
// chosen in the panel goes in with the user told that the clipboard's earlier content could not
// be kept. Runs on the desktop of tests/app_desktop/main.cpp.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "app_desktop/launcher_desktop.hpp"
#include "app_x11/x_clipboard_owner.hpp"

namespace vesk {
namespace {

using testing::kWait;
using testing::LauncherDesktop;
using testing::output;
using Answers = testing::XClipboardOwner::Answers;

// What the terminal's program got, with its Backspaces (DEL, as xterm sends them) applied.
QString typedText(const QString& file) {
  QFile typed(file);
  if (!typed.open(QIODevice::ReadOnly)) return {};
  QString text;
  for (char c : typed.readAll()) {
    if (c == 0x7f || c == 0x08) {
      if (!text.isEmpty()) text.chop(1);
    } else {
      text.push_back(QChar::fromLatin1(c));
    }
  }
  return text;
}

class HungClipboardOwner : public LauncherDesktop, public ::testing::WithParamInterface<Answers> {
 protected:
  void SetUp() override {
    // An everyday start: the first-run window is done with.
    const auto data = home_ / "data" / "Vesk Launcher";
    std::filesystem::create_directories(data);
    std::filesystem::permissions(data, std::filesystem::perms::owner_all);
    std::ofstream(data / "settings.json") << R"({"hasCompletedOnboarding": true})";
    startLauncher();
    ASSERT_TRUE(testing::runUntil(
        [] { return QDBusConnection::sessionBus().interface()->isServiceRegistered("io.github.VeskLauncher"); }, kWait))
        << "the launcher did not start";
    ASSERT_TRUE(runCommand({"--toggle"}));
    ASSERT_FALSE(awaitWindow("Vesk Launcher").isEmpty());
    ASSERT_TRUE(runCommand({"--toggle"}));

    // The user works in an xterm whose program writes what it gets to a file, as it comes.
    typed_ = QString::fromStdString((home_ / "typed").string());
    terminal_.start("xterm",
                    {"-geometry", "80x24+40+60", "-e", "sh", "-c", "stty -icanon -echo; exec cat > '" + typed_ + "'"});
    ASSERT_TRUE(terminal_.waitForStarted()) << "xterm must be installed";
    ASSERT_TRUE(testing::runUntil(
        [&] {
          return !(window_ = output("xdotool", {"search", "--pid", QString::number(terminal_.processId())})).isEmpty();
        },
        kWait));
    window_ = window_.split('\n').first();
    focusTerminal();
  }
  void TearDown() override {
    terminal_.kill();
    terminal_.waitForFinished();
    LauncherDesktop::TearDown();
  }

  void focusTerminal() {
    ASSERT_TRUE(testing::runUntil(
        [&] {
          output("xdotool", {"windowactivate", window_});
          return output("xdotool", {"getwindowfocus", "-f"}) == window_;
        },
        kWait));
  }
  // How long the running copy takes to answer `arguments`, in milliseconds; -1 when it failed.
  qint64 answerTime(const QStringList& arguments) {
    QElapsedTimer clock;
    clock.start();
    const bool answered = runCommand(arguments);
    std::cout << arguments.join(' ').toStdString() << (answered ? " answered after " : " failed after ")
              << clock.elapsed() << " ms\n";
    return answered ? clock.elapsed() : -1;
  }
  int timesTold(const QString& summary) {
    int times = 0;
    for (const QDBusMessage& notice : notices()) times += notice.arguments().value(3).toString() == summary;
    return times;
  }
  // A program of the test's takes the clipboard as the user's copy, and hangs.
  void hangingCopy() {
    owner_.reset();
    owner_ = std::make_unique<testing::XClipboardOwner>(
        std::vector<std::pair<std::string, std::string>>{{"UTF8_STRING", "the user's copy"},
                                                         {"text/html", "<b>it</b>"}},
        "CLIPBOARD", GetParam());
  }

  QProcess terminal_;
  QString window_;
  QString typed_;
  std::unique_ptr<testing::XClipboardOwner> owner_;
};

TEST_P(HungClipboardOwner, TheLauncherAndTheKeyboardKeepAnsweringAndTheUserIsTold) {
  const QRegularExpression isoDate("^\\d{4}-\\d{2}-\\d{2}$");
  hangingCopy();

  // The command line answers at once.
  const qint64 shown = answerTime({"--toggle"});
  EXPECT_GE(shown, 0);
  EXPECT_LT(shown, 2000) << "--toggle took " << shown << " ms";
  EXPECT_FALSE(awaitWindow("Vesk Launcher").isEmpty());
  const qint64 hidden = answerTime({"--toggle"});
  EXPECT_GE(hidden, 0);
  EXPECT_LT(hidden, 2000) << "--toggle took " << hidden << " ms";
  focusTerminal();

  // A default keyword and ten letters at 100 ms a key: the letters reach the terminal within a
  // second of the keyword (the bound leaves half a second more for the terminal and a busy
  // machine), and all of them in order after the expansion or the keyword.
  output("xdotool", {"type", "--delay", "100", ";iso"});
  QElapsedTimer sinceKeyword;
  sinceKeyword.start();
  QProcess letters;
  letters.start("xdotool", {"type", "--delay", "100", "abcdefghij"});
  ASSERT_TRUE(testing::runUntil([&] { return typedText(typed_).contains('a'); }, kWait))
      << "the letters never came: " << typedText(typed_).toStdString();
  const qint64 free = sinceKeyword.elapsed();
  std::cout << "the first letter after the keyword arrived after " << free << " ms\n";
  EXPECT_LT(free, 1500) << "the keyboard was held " << free << " ms after the keyword";
  ASSERT_TRUE(testing::runUntil([&] { return letters.state() == QProcess::NotRunning; }, kWait));
  ASSERT_TRUE(testing::runUntil([&] { return typedText(typed_).endsWith("abcdefghij"); }, kWait))
      << typedText(typed_).toStdString();
  const QString expansion = typedText(typed_).chopped(10);
  EXPECT_TRUE(expansion == ";iso" || isoDate.match(expansion).hasMatch()) << typedText(typed_).toStdString();

  // A snippet chosen in the panel goes into the terminal, and the user is told what became of
  // the clipboard's earlier content; the launcher answers meanwhile and after.
  hangingCopy();
  const QString lost = "The clipboard's earlier content could not be kept";
  const int toldBefore = timesTold(lost);
  const qsizetype before = typedText(typed_).size();
  auto typedSince = [&] { return typedText(typed_).mid(before); };
  ASSERT_GE(answerTime({"--toggle"}), 0);
  ASSERT_FALSE(awaitWindow("Vesk Launcher").isEmpty());
  // The panel reads the keys in the order typed: Return acts on the rows of the whole text, the
  // snippet keyword's.
  output("xdotool", {"type", "--delay", "30", "snip ISO date"});
  output("xdotool", {"key", "Return"});
  QElapsedTimer sinceChosen;
  sinceChosen.start();
  EXPECT_TRUE(testing::runUntil([&] { return isoDate.match(typedSince()).hasMatch(); }, kWait))
      << "the terminal got: " << typedSince().toStdString();
  const qint64 inserted = sinceChosen.elapsed();
  std::cout << "the snippet chosen in the panel arrived after " << inserted << " ms\n";
  EXPECT_LT(inserted, 3000) << "the snippet took " << inserted << " ms to go in";
  EXPECT_TRUE(testing::runUntil([&] { return timesTold(lost) == toldBefore + 1; }, kWait))
      << "nothing was said of the clipboard's earlier content; standard error: "
      << launcher_.readAllStandardError().toStdString();
  // The panel keeps working.
  const qint64 again = answerTime({"--toggle"});
  EXPECT_GE(again, 0);
  EXPECT_LT(again, 2000) << "--toggle took " << again << " ms after the snippet";
  EXPECT_FALSE(awaitWindow("Vesk Launcher").isEmpty());
  EXPECT_GE(answerTime({"--toggle"}), 0);

  hangingCopy();
  const qint64 quit = answerTime({"--quit"});
  EXPECT_GE(quit, 0);
  EXPECT_LT(quit, 2000) << "--quit took " << quit << " ms";
  EXPECT_TRUE(launcher_.waitForFinished(kWait)) << "the launcher did not end";
}

INSTANTIATE_TEST_SUITE_P(, HungClipboardOwner, ::testing::Values(Answers::nothing, Answers::targetsOnly),
                         [](const ::testing::TestParamInfo<Answers>& info) {
                           return info.param == Answers::nothing ? "AnsweringNothing" : "ListingFormatsOnly";
                         });

}  // namespace
}  // namespace vesk
