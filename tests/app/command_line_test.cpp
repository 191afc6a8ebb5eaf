// The application's arguments, read before anything starts: what each option asks, and the
// wrong uses that are refused with the problem named.
#include "app/command_line.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace vesk {
namespace {

using Kind = CommandLine::Kind;
using Request = LaunchRequest::Kind;

// Each row is read by itself and compared in all four fields, so a row also fails when the reader
// sets something the row does not mention.
TEST(CommandLineTest, EachOptionAndEachWrongUse) {
  struct Case {
    std::vector<std::string> arguments;
    CommandLine expected;
  };
  // A missing query and an empty one are different: "--show" alone expects no query, while
  // "--show" followed by an empty argument expects an empty text.
  const auto asking = [](Request kind, std::optional<std::string> query = std::nullopt) {
    return CommandLine{.request = {.kind = kind, .query = std::move(query)}};
  };
  // Request and platform keep their defaults here, so a refused command line must not carry what
  // was read before the mistake: "--toggle --quit" may not still ask for a toggle, nor may a
  // second -platform leave the first one's "xcb" behind.
  const auto wrong = [](std::string problem) { return CommandLine{.kind = Kind::wrongUsage, .problem = problem}; };
  // The argument after --show is taken as its text even if it looks like an option. In "--show
  // -platform xcb" the text is therefore "-platform", and "xcb" is left over and refused.
  const Case cases[] = {
      {{}, asking(Request::reopen)},
      {{"--help"}, {.kind = Kind::printHelp}},
      {{"-h"}, {.kind = Kind::printHelp}},
      {{"--version"}, {.kind = Kind::printVersion}},
      {{"--toggle"}, asking(Request::toggle)},
      {{"--settings"}, asking(Request::settings)},
      {{"--quit"}, asking(Request::quit)},
      {{"--show"}, asking(Request::show)},
      {{"--show", "2+2"}, asking(Request::show, "2+2")},
      // The text is the text, whatever it starts with.
      {{"--show", "-5+3"}, asking(Request::show, "-5+3")},
      {{"--show", "--quit"}, asking(Request::show, "--quit")},
      {{"--show", ""}, asking(Request::show, "")},
      {{"--show=über uns"}, asking(Request::show, "über uns")},
      {{"--bogus"}, wrong("unknown option '--bogus'")},
      {{"-x"}, wrong("unknown option '-x'")},
      {{"--help=yes"}, wrong("unknown option '--help=yes'")},
      {{"files"}, wrong("unexpected argument 'files'")},
      {{"--toggle", "--quit"}, wrong("unexpected argument '--quit' after --toggle")},
      {{"--show", "a", "b"}, wrong("unexpected argument 'b' after --show")},
      {{"--version", "--help"}, wrong("unexpected argument '--help' after --version")},
      // Qt's -platform, before or after the option, never inside it.
      {{"-platform", "wayland"}, {.platform = "wayland"}},
      {{"-platform", "xcb", "--toggle"}, {.request = {.kind = Request::toggle}, .platform = "xcb"}},
      {{"--toggle", "--platform", "xcb"}, {.request = {.kind = Request::toggle}, .platform = "xcb"}},
      {{"--show", "-platform", "xcb"}, wrong("unexpected argument 'xcb' after --show")},
      {{"--show", "2+2", "-platform", "xcb"}, {.request = {.kind = Request::show, .query = "2+2"}, .platform = "xcb"}},
      {{"-platform"}, wrong("-platform needs the name of a Qt platform, such as xcb or wayland")},
      {{"--toggle", "-platform", "--quit"}, wrong("-platform needs the name of a Qt platform, such as xcb or wayland")},
      {{"-platform", "xcb", "-platform", "wayland"}, wrong("-platform was given twice")},
      {{"-platform", "xcb", "--toggle", "-platform", "xcb"}, wrong("unexpected argument '-platform' after --toggle")},
  };
  for (const Case& c : cases) {
    const CommandLine line = readCommandLine(c.arguments);
    // Only the first argument labels a failure, so rows that begin alike, such as those with
    // --show, share a label.
    const std::string shown = c.arguments.empty() ? "(none)" : c.arguments.front();
    EXPECT_EQ(line.kind, c.expected.kind) << shown;
    EXPECT_EQ(line.request, c.expected.request) << shown;
    EXPECT_EQ(line.problem, c.expected.problem) << shown;
    EXPECT_EQ(line.platform, c.expected.platform) << shown;
  }
}

TEST(CommandLineTest, TheUsageNamesEveryOptionAndTheVersionIsTheBuilds) {
  const std::string usage = usageText();
  for (const char* option : {"--toggle", "--show [TEXT]", "--settings", "--quit", "--help", "--version"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
  // Every description starts in one column, the lines that go on one under the first.
  std::size_t column = 0;
  std::istringstream lines(usage);
  for (std::string line; std::getline(lines, line);) {
    // Headings and other lines without an indent hold no description.
    if (!line.starts_with("  ")) continue;
    // Two spaces end the option, since one space may be part of it, as in "--show [TEXT]".
    const std::size_t gap = line.find("  ", line.find_first_not_of(' '));
    // Three or more leading spaces mark a line that continues a description, which starts at its
    // first character. In "  --quit    End" the option starts at 2, the gap at 8 and the
    // description at 12.
    const std::size_t start = line.starts_with("   ") ? line.find_first_not_of(' ') : line.find_first_not_of(' ', gap);
    // Zero means that no column is known yet; an indented line cannot have its description there.
    if (column == 0) column = start;
    EXPECT_EQ(start, column) << line;
  }
  EXPECT_NE(usage.find("  -platform NAME"), std::string::npos);
  // VESK_PROJECT_VERSION has to expand to a string literal, as it is joined with its neighbours at
  // compile time.
  EXPECT_EQ(versionText(), "VeskLauncher " VESK_PROJECT_VERSION "\nLicense GPL-3.0-or-later\n");
}

}  // namespace
}  // namespace vesk
