// What happens right after a keyword, on the desktop app_a11y/main.cpp makes: a window that
// stops reading for seconds gets the expansion and the keys typed meanwhile in the order typed.
// The window is a shell's line in xterm, written to a file on Return.
#include <gtest/gtest.h>

#include <QProcess>

#include <csignal>
#include <string>

#include "app_a11y/expander_desktop.hpp"
#include "support/event_loop.hpp"
#include "support/file_bytes.hpp"

namespace vesk {
namespace {

const std::string shrug = "\u00AF\\_(\u30C4)_/\u00AF";

class KeywordInterruptions : public testing::ExpanderDesktop {
 protected:
  // An xterm whose shell writes the line typed into it to `line`; waits until its window is
  // the active one.
  void startLine(QProcess& terminal, const std::filesystem::path& line) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", "C.UTF-8");
    terminal.setProcessEnvironment(environment);
    terminal.start("xterm", {"-e", "sh", "-c", "IFS= read -r line; printf %s \"$line\" > \"$0\"",
                             QString::fromStdString(line.string())});
    EXPECT_TRUE(terminal.waitForStarted());
    const WindowId window =
        testing::xdotool({"search", "--sync", "--onlyvisible", "--pid", QString::number(terminal.processId()), ".",
                          "windowactivate", "--sync", "getactivewindow"})
            .toUInt();
    EXPECT_TRUE(testing::runUntil([&] { return tracker.current() && tracker.current()->window == window; },
                                  testing::kPatience));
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

}  // namespace
}  // namespace vesk
