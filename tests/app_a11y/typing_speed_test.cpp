// Keys typed after a keyword as fast as auto-type and macro tools type them, into real
// programs (zenity's GTK entry, a shell's line in xterm): the line either holds the expansion
// with everything typed after it in its place, or stays exactly as typed; never a key
// deleted or put before the expansion. At 60 ms a key the expansion always comes.
#include <gtest/gtest.h>

#include <QProcess>

#include <iostream>
#include <string>

#include "app_a11y/expander_desktop.hpp"
#include "support/file_bytes.hpp"

namespace vesk {
namespace {

class TypingSpeed : public testing::ExpanderDesktop {};

TEST_F(TypingSpeed, KeysTypedAfterAKeywordStayInTheirPlaceAtAnySpeed) {
  ASSERT_TRUE(expander->isTapInstalled());
  ASSERT_TRUE(testing::runUntil([&] { return atspi.isListening(); }, testing::kPatience));
  const std::string typed = ";shrug and more";
  const std::string expanded = "\u00AF\\_(\u30C4)_/\u00AF and more";

  QProcessEnvironment gtk = QProcessEnvironment::systemEnvironment();
  gtk.remove("NO_AT_BRIDGE");
  QProcessEnvironment terminal = QProcessEnvironment::systemEnvironment();
  terminal.insert("LC_ALL", "C.UTF-8");
  const auto line = folder / "line.txt";
  const struct {
    const char* name;
    QString program;
    QStringList arguments;
    QProcessEnvironment environment;
  } programs[] = {
      {"zenity", "zenity", {"--entry"}, gtk},
      // The shell's line as the terminal's line discipline edited it.
      {"xterm",
       "xterm",
       {"-e", "sh", "-c", "IFS= read -r line; printf %s \"$line\" > \"$0\"", QString::fromStdString(line.string())},
       terminal},
  };
  for (const auto& program : programs) {
    for (int delay : {60, 30, 25, 15, 5}) {
      SCOPED_TRACE(std::string(program.name) + " at " + std::to_string(delay) + " ms a key");
      std::filesystem::remove(line);
      std::string result = typeInto(program.program, program.arguments, program.environment, false, false,
                                    QString::fromStdString(typed), delay);
      if (program.program == "xterm") result = testing::contents(line);
      EXPECT_TRUE(result == expanded || result == typed) << result;
      if (delay >= 60) {
        EXPECT_EQ(result, expanded);
      }
      std::cout << program.name << " at " << delay << " ms a key: "
                << (result == expanded ? "expanded"
                    : result == typed  ? "as typed"
                                       : "WRONG: " + result)
                << "\n";
    }
  }
}

}  // namespace
}  // namespace vesk
