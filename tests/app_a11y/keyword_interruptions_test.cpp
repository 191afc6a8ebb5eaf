// What happens right after a keyword, on the desktop app_a11y/main.cpp makes: a window that
// stops reading for seconds gets the expansion and the keys typed meanwhile in the order typed,
// Alt+Tab typed at once switches windows, the next word going to the other one, and an
// expansion read back after the launcher was busy for more than a second is still its own.
// Each window is a shell's line in xterm, written to a file on Return.
#include <gtest/gtest.h>

#include <QProcess>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "app_a11y/expander_desktop.hpp"
#include "support/event_loop.hpp"
#include "support/file_bytes.hpp"

namespace vesk {
namespace {

const std::string shrug = "\u00AF\\_(\u30C4)_/\u00AF";

// The real keys, with the main thread stopped for `pause` right after each typed expansion, as
// copying a large image or loading icons keeps it busy.
class StallingKeyPoster final : public KeyPoster {
 public:
  StallingKeyPoster(KeyPoster& keys, std::chrono::milliseconds pause) : keys_(keys), pause_(pause) {}
  void postKey(std::uint16_t keyCode, std::uint64_t flags) override { keys_.postKey(keyCode, flags); }
  Posting postKeys(std::span<const KeyStroke> keys) override { return keys_.postKeys(keys); }
  void keepBound(std::u32string_view characters) override { keys_.keepBound(characters); }
  Typing typeText(std::string_view text, std::size_t erase) override {
    const Typing typing = keys_.typeText(text, erase);
    std::this_thread::sleep_for(pause_);
    return typing;
  }
  void whenReachable(std::function<void(bool)> answer) override { keys_.whenReachable(std::move(answer)); }
  bool holdTypedKeys() override { return keys_.holdTypedKeys(); }
  bool isHolding() const override { return keys_.isHolding(); }
  void releaseTypedKeys() override { keys_.releaseTypedKeys(); }

 private:
  KeyPoster& keys_;
  std::chrono::milliseconds pause_;
};

class KeywordInterruptions : public testing::ExpanderDesktop {
 protected:
  // An xterm whose shell writes the line typed into it to `line`; waits until its window is
  // the active one and answers that window.
  WindowId startLine(QProcess& terminal, const std::filesystem::path& line) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", "C.UTF-8");
    terminal.setProcessEnvironment(environment);
    terminal.start("xterm", {"-e", "sh", "-c", "IFS= read -r line; printf %s \"$line\" > \"$0\"",
                             QString::fromStdString(line.string())});
    EXPECT_TRUE(terminal.waitForStarted());
    // xdotool's search takes a window that meets any one of its conditions unless told --all:
    // the other xterm's window would do for the pattern alone.
    const WindowId window = testing::xdotool({"search", "--sync", "--all", "--onlyvisible", "--pid",
                                              QString::number(terminal.processId()), "."})
                                .toUInt();
    EXPECT_NE(window, 0u);
    activate(window);
    return window;
  }
  // Asks for `window` as a pager does (openbox always grants that) and waits until it is the
  // active one.
  void activate(WindowId window) {
    testing::xdotool({"windowactivate", "--sync", QString::number(window)});
    EXPECT_TRUE(becomesActive(window));
  }
  // Whether the window manager names `window` the active one (_NET_ACTIVE_WINDOW, as the
  // tracker hears it) within the tests' patience.
  bool becomesActive(WindowId window) {
    return testing::runUntil([&] { return tracker.current() && tracker.current()->window == window; },
                             testing::kPatience);
  }
  // Types with xdotool while the event loop runs, as the launcher's does while the user types.
  void typeWhileRunning(const QStringList& arguments) {
    QProcess typing;
    typing.start("xdotool", arguments);
    EXPECT_TRUE(testing::runUntil([&] { return typing.state() == QProcess::NotRunning; }, testing::kPatience) &&
                typing.exitCode() == 0);
  }
  // Presses Return and answers the line its shell wrote.
  std::string finish(QProcess& terminal, const std::filesystem::path& line) {
    EXPECT_TRUE(testing::runUntil([&] { return !expander->isExpanding(); }, testing::kPatience));
    testing::xdotool({"key", "Return"});
    EXPECT_TRUE(testing::runUntil([&] { return terminal.state() == QProcess::NotRunning; }, testing::kPatience));
    return testing::contents(line);
  }
};

TEST_F(KeywordInterruptions, AWindowStoppedRightAfterTheKeywordGetsEverythingInTheOrderTyped) {
  ASSERT_TRUE(expander->isTapInstalled());
  QProcess terminal;
  const auto line = folder / "line.txt";
  startLine(terminal, line);
  typeWhileRunning({"type", "--delay", "60", ";shrug"});
  ASSERT_EQ(::kill(static_cast<pid_t>(terminal.processId()), SIGSTOP), 0);
  typeWhileRunning({"type", "--delay", "60", " tail end"});
  testing::runFor(5000);  // the window stays stopped for five seconds, as a busy one does
  ASSERT_EQ(::kill(static_cast<pid_t>(terminal.processId()), SIGCONT), 0);
  EXPECT_EQ(finish(terminal, line), shrug + " tail end");
  EXPECT_TRUE(notifications.posted().empty()) << "no advice to paste";
}

// Alt+Tab typed right after the keyword, as part of the same typing at 60 ms a key, reaches
// openbox, whose stock binding switches to the other xterm: the word typed next goes there, and
// the first keeps the expansion alone (or, where the Alt+Tab came before the keys after the
// keyword could be held, a busy machine, the keyword as typed, and that is said). The expansion
// is typed with the layout's own keys: binding a spare key makes openbox let go of its key
// bindings and take them again, and an Alt+Tab typed in between reaches the xterm instead.
TEST_F(KeywordInterruptions, AltTabRightAfterTheKeywordSwitchesToTheOtherWindowForTheNextWord) {
  ASSERT_TRUE(expander->isTapInstalled());
  QProcess firstTerminal, secondTerminal;
  const auto firstLine = folder / "first.txt", secondLine = folder / "second.txt";
  const WindowId first = startLine(firstTerminal, firstLine);
  const WindowId second = startLine(secondTerminal, secondLine);
  ASSERT_NE(first, second);
  activate(first);
  // One run of xdotool, so that nothing waits between the keyword and Alt+Tab but the typing's
  // own 60 ms (xdotool's type takes every word after it as text: its key takes them all here).
  const std::size_t notices = notifications.posted().size();
  typeWhileRunning({"key", "--delay", "60", "semicolon", "i", "s", "o", "alt+Tab"});
  ASSERT_TRUE(becomesActive(second)) << "the window switched";
  typeWhileRunning({"type", "--delay", "60", "hello"});
  EXPECT_EQ(finish(secondTerminal, secondLine), "hello");
  activate(first);
  const std::string firstResult = finish(firstTerminal, firstLine);
  if (firstResult == ";iso") {
    EXPECT_TRUE(toldNotInserted(notices)) << "the keyword stayed as typed unsaid";
  } else {
    EXPECT_EQ(firstResult, "2026-12-16");
  }
}

// The keys of an expansion come back to the key tap when the main thread next reads it: 1.6 s
// late here. They are still the launcher's own, and the keyword in the expanded text stays as
// it is. The period typed afterwards is counted by the tap after every key before it, the
// expansion's own among them.
TEST_F(KeywordInterruptions, AKeywordInATypedExpansionStaysWhenTheLauncherWasBusyRightAfterTypingIt) {
  expander.reset();
  loadSnippets({testing::makeSnippet("xk", "z;xa"), testing::makeSnippet("xa", "SHORT")});
  StallingKeyPoster stalling{keys, std::chrono::milliseconds(1600)};
  expander = std::make_unique<SnippetExpander>(SnippetExpanderServices{
      *model, tap, stalling, clipboard, tracker, trust, inserter, scheduler, prompter, secureFields, notifications});
  ASSERT_TRUE(expander->isTapInstalled());
  int kept = 0;
  constexpr int rounds = 3;
  for (int round = 1; round <= rounds; ++round) {
    SCOPED_TRACE(round);
    QProcess terminal;
    const auto line = folder / "line.txt";
    std::filesystem::remove(line);
    startLine(terminal, line);
    const int typedBefore = countingTap.typed;
    typeWhileRunning({"type", "--delay", "60", "c;xk"});
    // The keyword has reached the expander, and its expansion has been typed and waited out.
    EXPECT_TRUE(testing::runUntil([&] { return countingTap.typed >= typedBefore + 4; }, testing::kPatience));
    EXPECT_TRUE(testing::runUntil([&] { return !expander->isExpanding(); }, testing::kPatience));
    typeWhileRunning({"type", "."});
    EXPECT_TRUE(testing::runUntil([&] { return countingTap.typed >= typedBefore + 5; }, testing::kPatience));
    const std::string result = finish(terminal, line);
    EXPECT_EQ(result, "cz;xa.");
    kept += result == "cz;xa.";
  }
  std::cout << "the expansion kept as typed after a busy main thread: " << kept << " of " << rounds << "\n";
}

}  // namespace
}  // namespace vesk
