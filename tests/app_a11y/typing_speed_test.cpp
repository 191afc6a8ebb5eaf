// Keys typed around keywords as fast as auto-type and macro tools type them, into real
// programs (zenity's GTK entry, a shell's line in xterm and in xfce4-terminal): each keyword
// either holds its expansion with everything typed after it in its place, or stays exactly as
// typed; never a key lost, moved or given a modifier it was not typed with. A keyword left as
// typed is said to (its following keys came before they could be held: a busy machine), and
// keywords expand at 60 ms a key. VESK_TYPING_ROUNDS sets how many times each text is typed at
// each speed (1 unless set).
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

#include <iostream>
#include <map>
#include <set>
#include <string>

#include "app_a11y/expander_desktop.hpp"
#include "support/file_bytes.hpp"

namespace vesk {
namespace {

const std::string shrug = "\u00AF\\_(\u30C4)_/\u00AF";

// Every way `typed` may rightly come out: each ";shrug" in it expanded or as typed.
std::set<std::string> rightResults(const std::string& typed) {
  std::set<std::string> results{""};
  std::size_t from = 0;
  for (std::size_t at = typed.find(";shrug"); at != std::string::npos; at = typed.find(";shrug", from)) {
    std::set<std::string> longer;
    for (const std::string& result : results) {
      longer.insert(result + typed.substr(from, at - from) + ";shrug");
      longer.insert(result + typed.substr(from, at - from) + shrug);
    }
    results = std::move(longer);
    from = at + 6;
  }
  std::set<std::string> whole;
  for (const std::string& result : results) whole.insert(result + typed.substr(from));
  return whole;
}

std::string expandedAll(const std::string& typed) {
  std::string out = typed;
  for (std::size_t at = out.find(";shrug"); at != std::string::npos; at = out.find(";shrug", at + shrug.size())) {
    out.replace(at, 6, shrug);
  }
  return out;
}

class TypingSpeed : public testing::ExpanderDesktop {
 protected:
  void typeAtEverySpeed(const Program& program) {
    ASSERT_TRUE(expander->isTapInstalled());
    ASSERT_TRUE(testing::runUntil([&] { return atspi.isListening(); }, testing::kPatience));
    const int rounds = typingRounds();
    const QProcessEnvironment environment = typingEnvironment();
    const auto line = folder / "line.txt";
    std::map<std::string, int> tally;  // "text at delay: outcome" -> count
    int expandedAt60 = 0;
    for (const std::string& typed : {std::string("Hi Bob ;shrug it is 42% done (ok?) ;shrug yes, Bye!"),
                                     std::string(";shrug abcdefghijklmnopqrstuvwxyz")}) {
      const std::set<std::string> right = rightResults(typed);
      const std::string expanded = expandedAll(typed);
      for (int delay : {60, 30, 15, 5}) {
        for (int round = 0; round < rounds; ++round) {
          SCOPED_TRACE(std::string(program.name) + " at " + std::to_string(delay) + " ms a key: " + typed);
          std::filesystem::remove(line);
          const std::size_t notices = notifications.posted().size();
          QStringList arguments = program.arguments;
          arguments.replaceInStrings("LINE", QString::fromStdString(line.string()));
          std::string result =
              typeInto(program.program, arguments, environment, false, false, QString::fromStdString(typed), delay);
          if (!program.printsLine) result = testing::contents(line);
          EXPECT_TRUE(right.contains(result)) << result;
          if (result != expanded && right.contains(result)) {
            EXPECT_TRUE(toldNotInserted(notices)) << result;
          }
          if (delay >= 60 && result == expanded) ++expandedAt60;
          const std::string outcome = result == expanded       ? "expanded"
                                      : result == typed        ? "as typed"
                                      : right.contains(result) ? "partly expanded"
                                                               : "WRONG: " + result;
          ++tally[typed.substr(0, 10) + "… at " + std::to_string(delay) + " ms: " + outcome];
        }
      }
    }
    for (const auto& [what, count] : tally) std::cout << program.name << ", " << what << " ×" << count << "\n";
    EXPECT_GT(expandedAt60, 0) << "no keyword expanded at 60 ms a key";
  }
};

TEST_F(TypingSpeed, AroundKeywordsInAGtkEntry) { typeAtEverySpeed({"zenity", "zenity", {"--entry"}, true}); }

// The shell's line as the terminal's line discipline edited it.
TEST_F(TypingSpeed, AroundKeywordsInXterm) {
  typeAtEverySpeed(
      {"xterm", "xterm", {"-e", "sh", "-c", "IFS= read -r line; printf %s \"$line\" > \"$0\"", "LINE"}, false});
}

TEST_F(TypingSpeed, AroundKeywordsInXfceTerminal) {
  if (QStandardPaths::findExecutable("xfce4-terminal").isEmpty()) GTEST_SKIP() << "xfce4-terminal is not installed";
  typeAtEverySpeed({"xfce4-terminal",
                    "xfce4-terminal",
                    {"--disable-server", "-x", "sh", "-c", "IFS= read -r line; printf %s \"$line\" > \"$0\"", "LINE"},
                    false});
}

}  // namespace
}  // namespace vesk
