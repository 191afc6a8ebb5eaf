// The launcher while another program holds the clipboard and never sends it (a program that
// hangs: one that answers nothing, and one that lists its formats and sends none of them):
// `--toggle` and `--quit` answer at once, a default keyword typed into an xterm leaves the
// keyboard free within a second and the keys typed after it arrive in order, and a snippet
// chosen in the panel goes in with the user told that the clipboard's earlier content could not
// be kept. And while a program holds the clipboard that answers each request 150 to 250 ms late,
// a keyword of a pasted snippet typed into xterm, zenity and a Tk text window either goes in
// whole, in the order typed, or stays as typed with the user told; the clipboard afterwards
// holds that program's text unless the user is told it does not. VESK_CLIPBOARD_DELAY_ROUNDS
// sets how many times each case of that table is typed (the delays 150, 200 and 250 ms, and
// the terminal alone, unless set). Runs on the desktop of tests/app_desktop/main.cpp.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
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

// The user's snippets: the ISO date, and two pasted ones of three lines, one of them showing
// the clipboard.
constexpr const char* kSnippets = R"([{"id": "test", "name": "Test", "prefix": ";", "snippets": [
  {"id": "iso", "name": "ISO date", "keyword": "iso", "content": "{isodate}"},
  {"id": "clip", "name": "Clip", "keyword": "xd", "content": "A\n{clipboard}\nB"},
  {"id": "plain", "name": "Plain", "keyword": "yd", "content": "A\nplain\nB"}]}])";

class ClipboardOwnerDesktop : public LauncherDesktop {
 protected:
  void SetUp() override {
    // An everyday start: the first-run window is done with.
    const auto data = home_ / "data" / "Vesk Launcher";
    std::filesystem::create_directories(data);
    std::filesystem::permissions(data, std::filesystem::perms::owner_all);
    std::ofstream(data / "settings.json") << R"({"hasCompletedOnboarding": true})";
    std::ofstream(data / "snippets.json") << kSnippets;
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

  QProcess terminal_;
  QString window_;
  QString typed_;
  std::unique_ptr<testing::XClipboardOwner> owner_;
};

class HungClipboardOwner : public ClipboardOwnerDesktop, public ::testing::WithParamInterface<Answers> {
 protected:
  // A program of the test's takes the clipboard as the user's copy, and hangs.
  void hangingCopy() {
    owner_.reset();
    owner_ = std::make_unique<testing::XClipboardOwner>(
        std::vector<std::pair<std::string, std::string>>{{"UTF8_STRING", "the user's copy"},
                                                         {"text/html", "<b>it</b>"}},
        "CLIPBOARD", GetParam());
  }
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

// A window the sweep types into, and what it holds so far.
struct SweptWindow {
  std::string name;
  std::function<bool()> start;  // true once it runs with the keyboard focus
  std::function<QString()> text;
  std::function<void()> end;
};

class SlowClipboardOwner : public ClipboardOwnerDesktop {
 protected:
  // A program of the test's copies `text`, answering each request `lateBy` late, and the
  // launcher's clipboard monitor reads it (it reads each copy) when it gets to it.
  void slowCopy(std::chrono::milliseconds lateBy) {
    owner_.reset();
    owner_ = std::make_unique<testing::XClipboardOwner>(
        std::vector<std::pair<std::string, std::string>>{{"UTF8_STRING", "CLIP"}}, "CLIPBOARD", Answers::everything,
        lateBy);
    // Its formats and its text; a copy made within the quiet time after the last restore is
    // not read by the monitor, and the expansion reads it itself.
    monitorRead_ += testing::runUntil([&] { return owner_->answered() >= 2; }, 3000);
  }
  // The clipboard's text as a program reads it.
  static QString clipboardText() { return output("xclip", {"-o", "-selection", "clipboard"}); }
  // A window of Tk's text widget that writes what it holds to `file` whenever that changes.
  SweptWindow tkWindow() {
    const QString file = QString::fromStdString((home_ / "tk").string());
    auto tk = std::make_shared<QProcess>();
    return {
        "Tk text",
        [this, tk, file] {
          tk->start("wish", {});
          if (!tk->waitForStarted()) return false;
          tk->write(QString("wm title . vesk-sweep; text .t; pack .t; focus -force .t; set last {}\n"
                            "proc save {} {global last; set now [.t get 1.0 end-1c]; if {$now ne $last} {"
                            "set f [open {%1} w]; puts -nonewline $f $now; close $f; set last $now}; after 20 save}\n"
                            "save\n")
                        .arg(file)
                        .toUtf8());
          QString found;
          if (!testing::runUntil(
                  [&] {
                    // Tk names no process on its window: its title tells it.
                    found = output("xdotool", {"search", "--onlyvisible", "--name", "^vesk-sweep$"});
                    return !found.isEmpty();
                  },
                  kWait)) {
            return false;
          }
          return activate(found.split('\n').first());
        },
        [file] {
          QFile read(file);
          return read.open(QIODevice::ReadOnly) ? QString::fromUtf8(read.readAll()) : QString();
        },
        [tk] {
          tk->kill();
          tk->waitForFinished();
        }};
  }
  // zenity's entry, GTK's: what it holds is printed when Return accepts it.
  SweptWindow zenityWindow() {
    auto zenity = std::make_shared<QProcess>();
    auto accepted = std::make_shared<QString>();
    return {"zenity",
            [this, zenity, accepted] {
              accepted->clear();
              zenity->start("zenity", {"--entry", "--text", "sweep"});
              if (!zenity->waitForStarted()) return false;
              QString found;
              if (!testing::runUntil(
                      [&] {
                        found = output("xdotool",
                                       {"search", "--onlyvisible", "--pid", QString::number(zenity->processId())});
                        return !found.isEmpty();
                      },
                      kWait)) {
                return false;
              }
              return activate(found.split('\n').first());
            },
            [zenity, accepted] {
              if (zenity->state() == QProcess::Running) {
                output("xdotool", {"key", "Return"});
                testing::runUntil([&] { return zenity->state() == QProcess::NotRunning; }, kWait);
                *accepted = QString::fromUtf8(zenity->readAllStandardOutput());
                if (accepted->endsWith('\n')) accepted->chop(1);
              }
              return *accepted;
            },
            [zenity] {
              zenity->kill();
              zenity->waitForFinished();
            }};
  }
  // Asks for `window` as a pager does and waits until the window manager names it active.
  bool activate(const QString& window) {
    return testing::runUntil(
        [&] {
          output("xdotool", {"windowactivate", window});
          return output("xdotool", {"getactivewindow"}) == window;
        },
        kWait);
  }

  // What was said of expansions and the clipboard (not of the tray, say): summary and body.
  std::vector<QString> saidOfExpansions() {
    std::vector<QString> said;
    for (const QDBusMessage& notice : notices()) {
      const QString summary = notice.arguments().value(3).toString();
      if (summary.contains("inserted") || summary.contains("clipboard") || summary.startsWith("Copied")) {
        said.push_back(summary + ": " + notice.arguments().value(4).toString());
      }
    }
    return said;
  }

  int monitorRead_ = 0;
};

// Each round: the keyword of a pasted snippet and two keys typed after it, with a clipboard
// owner answering each request `lateBy` late. Either the expansion goes in whole with the keys
// after it, or the keyword stays as typed and the user is told; never a keyword half deleted or
// the keys before the paste. The clipboard then holds the owner's text unless the user is told
// it does not.
TEST_F(SlowClipboardOwner, AKeywordGoesInWholeOrStaysAsTypedAndSaid) {
  const int rounds = qEnvironmentVariableIsSet("VESK_CLIPBOARD_DELAY_ROUNDS")
                         ? qEnvironmentVariableIntValue("VESK_CLIPBOARD_DELAY_ROUNDS")
                         : 0;
  std::vector<int> delays;
  for (int late = 150; late <= 250; late += rounds > 0 ? 10 : 50) delays.push_back(late);
  std::vector<SweptWindow> windows;
  windows.push_back({"xterm",
                     [&] {
                       focusTerminal();
                       return true;
                     },
                     [&] { return typedText(typed_); }, [] {}});
  if (rounds > 0) {
    windows.push_back(zenityWindow());
    if (!QStandardPaths::findExecutable("wish").isEmpty()) windows.push_back(tkWindow());
  }
  const struct {
    const char* keyword;
    QString expansion;
  } snippets[] = {{"xd", "A\nCLIP\nB"}, {"yd", "A\nplain\nB"}};
  // window, snippet: rounds whole, rounds left as typed (and said), rounds wrong
  std::map<std::string, std::array<int, 3>> counts;
  for (SweptWindow& window : windows) {
    const bool perRound = window.name == "zenity";  // it says what it holds when it ends
    bool started = perRound || window.start();
    EXPECT_TRUE(started) << window.name << " did not start";
    for (const auto& snippet : snippets) {
      for (int late : delays) {
        for (int round = 0; started && round < std::max(rounds, 1); ++round) {
          SCOPED_TRACE(window.name + " ;" + snippet.keyword + " " + std::to_string(late) + " ms late");
          if (perRound && !(started = window.start())) {
            ADD_FAILURE() << window.name << " did not start";
            break;
          }
          const qsizetype before = perRound ? 0 : window.text().size();
          slowCopy(std::chrono::milliseconds(late));
          const std::size_t told = saidOfExpansions().size();
          output("xdotool", {"type", "--delay", "60", QString("c;") + snippet.keyword + " d"});
          // The expansion ends: with the owner's copy put back on the clipboard, or with a notice.
          const bool ended = testing::runUntil(
              [&] {
                return saidOfExpansions().size() > told || (!owner_->holdsSelection() && clipboardText() == "CLIP");
              },
              kWait);
          const QString whole = "c" + snippet.expansion + " d";
          const QString asTyped = QString("c;") + snippet.keyword + " d";
          QString got;
          testing::runUntil(
              [&] {
                got = perRound ? QString() : window.text().mid(before);
                return got == whole || got == asTyped;
              },
              perRound ? 0 : kWait);
          if (perRound) got = window.text();
          QString said;
          const std::vector<QString> all = saidOfExpansions();
          for (std::size_t i = told; i < all.size(); ++i) said += all[i] + "\n";
          const bool clipboardKept = owner_->holdsSelection() || clipboardText() == "CLIP";
          const bool saidNotKept = said.contains("earlier content could not be kept");
          auto& count = counts[window.name + " ;" + snippet.keyword];
          const bool right = ended && (got == whole || (got == asTyped && said.contains("was not inserted"))) &&
                             (clipboardKept || saidNotKept);
          ++count[got == whole && right ? 0 : got == asTyped && right ? 1 : 2];
          EXPECT_TRUE(right) << "got \"" << got.toStdString() << "\", the clipboard "
                             << (clipboardKept ? "kept" : "not kept") << ", told:\n"
                             << said.toStdString();
          if (perRound) window.end();
        }
      }
    }
    window.end();
  }
  std::cout << "the owner's copy was read by the clipboard monitor before " << monitorRead_ << " rounds\n";
  for (const auto& [what, count] : counts) {
    std::cout << what << ": " << count[0] << " whole, " << count[1] << " left as typed and said, " << count[2]
              << " wrong\n";
  }
}

}  // namespace
}  // namespace vesk
