// Keys on a layout's third level (AltGr) and in its second group, typed right after a keyword
// while the expansion holds them, into real programs (zenity's GTK entry, a shell in xterm and
// in xfce4-terminal): they arrive as the characters they type on that layout, after a snippet
// pasted (it has several lines) and after one typed as keys, or after the keyword as typed.
// VESK_TYPING_ROUNDS sets how many times each is typed at each speed (1 unless set).
#include <gtest/gtest.h>

#include <QStandardPaths>

#include <iostream>
#include <map>
#include <string>

#include "app_a11y/expander_desktop.hpp"
#include "support/file_bytes.hpp"

#include <X11/XKBlib.h>

namespace vesk {
namespace {

// A layout loaded with setxkbmap, the group locked meanwhile (as its switch key locks it), and
// the keys that type `typed` on it, as its user types them.
struct Layout {
  const char* name;
  QStringList setxkbmap;
  unsigned group;
  QStringList keys;
  std::string typed;
};

const Layout layouts[] = {
    {"de",
     {"-layout", "de", "-option", ""},
     0,
     {"ISO_Level3_Shift+q", "ISO_Level3_Shift+e", "space", "ISO_Level3_Shift+plus", "ISO_Level3_Shift+ssharp",
      "ISO_Level3_Shift+less"},
     "@\u20AC ~\\|"},
    {"fr",
     {"-layout", "fr", "-option", ""},
     0,
     {"ISO_Level3_Shift+agrave", "ISO_Level3_Shift+e", "space", "ISO_Level3_Shift+eacute",
      "ISO_Level3_Shift+underscore", "ISO_Level3_Shift+minus"},
     "@\u20AC ~\\|"},
    // xdotool types each key in the group it finds the key's symbol in, and locks the group
    // back after it: the keyword's keys go in the first group, these (de's alone) in the second.
    {"us,de",
     {"-layout", "us,de", "-option", "", "-option", "grp:caps_toggle"},
     1,
     {"ssharp", "ISO_Level3_Shift+ssharp", "space", "adiaeresis"},
     "\u00DF\\ \u00E4"},
};

// Locks the keyboard's group, as a group's switch key does.
void lockGroup(unsigned group) {
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  XkbLockGroup(display, XkbUseCoreKbd, group);
  XSync(display, False);
  XCloseDisplay(display);
}

class LayoutKeys : public testing::ExpanderDesktop {
 protected:
  // A shell's lines are written to LINE, up to the one that ends in END (the last key typed):
  // one line where the keyword stays as typed, the snippet's where it expands.
  void typeOnEveryLayout(const Program& program) {
    ASSERT_TRUE(expander->isTapInstalled());
    ASSERT_TRUE(testing::runUntil([&] { return atspi.isListening(); }, testing::kPatience));
    const int rounds = typingRounds();
    const QProcessEnvironment environment = typingEnvironment();
    const auto line = folder / "line.txt";
    struct Keyword {
      QStringList keys;  // after "x "
      std::string keyword;
      std::string expanded;
      int lines;
    };
    const Keyword keywords[] = {{{"semicolon", "m", "l", "space"}, ";ml", "Line one\nLine two\nLine three ", 3},
                                {{"semicolon", "i", "s", "o", "space"}, ";iso", "2026-12-16 ", 1}};
    std::map<std::string, int> tally;  // "layout, snippet at delay: outcome" -> count
    for (const Layout& layout : layouts) {
      QProcess setxkbmap;
      setxkbmap.start("setxkbmap", layout.setxkbmap);
      ASSERT_TRUE(setxkbmap.waitForFinished(testing::kPatience) && setxkbmap.exitCode() == 0);
      for (const Keyword& snippet : keywords) {
        const QStringList keys = QStringList{"x", "space"} + snippet.keys + layout.keys;
        int characters = 2 + static_cast<int>(snippet.keys.size());
        characters += static_cast<int>(layout.keys.size());
        const std::string expected = "x " + snippet.expanded + layout.typed;
        for (int delay : {30, 5}) {
          for (int round = 0; round < rounds; ++round) {
            SCOPED_TRACE(std::string(program.name) + " on " + layout.name + " at " + std::to_string(delay) +
                         " ms a key: " + expected);
            std::filesystem::remove(line);
            QStringList arguments = program.arguments;
            arguments.replaceInStrings("LINE", QString::fromStdString(line.string()));
            arguments.replaceInStrings("END", QString::fromStdString(layout.typed).right(1));
            lockGroup(layout.group);
            std::string result = typeKeysInto(program.program, arguments, environment, keys, characters, delay);
            lockGroup(0);
            if (!program.printsLine) result = testing::contents(line);
            while (!result.empty() && result.back() == '\n') result.pop_back();
            // A GTK entry keeps a pasted text's lines as they come or joins them; either way the
            // keys typed after the keyword come after them as typed. A keyword may also stay as
            // typed (an expansion the machine was too busy for), the keys after it unchanged.
            const std::string lastLine = snippet.expanded.substr(snippet.expanded.rfind('\n') + 1);
            const bool expanded = program.printsLine ? result.ends_with(lastLine + layout.typed) : result == expected;
            const bool asTyped = result == "x " + snippet.keyword + " " + layout.typed;
            EXPECT_TRUE(expanded || asTyped) << result;
            ++tally[std::string(layout.name) + ", " + (snippet.lines > 1 ? "pasted" : "typed") + " at " +
                    std::to_string(delay) + " ms: " +
                    (expanded  ? "expanded"
                     : asTyped ? "as typed"
                               : "WRONG: " + result)];
          }
        }
      }
    }
    QProcess setxkbmap;
    setxkbmap.start("setxkbmap", {"-layout", "us", "-option", ""});
    setxkbmap.waitForFinished(testing::kPatience);
    for (const auto& [what, count] : tally) std::cout << program.name << ", " << what << " ×" << count << "\n";
  }
};

TEST_F(LayoutKeys, AltGrAndSecondGroupKeysAfterAKeywordInAGtkEntry) {
  typeOnEveryLayout({"zenity", "zenity", {"--entry"}, true});
}

TEST_F(LayoutKeys, AltGrAndSecondGroupKeysAfterAKeywordInXterm) {
  typeOnEveryLayout({"xterm", "xterm", {"-e", "sh", "-c", "sed \"/$1\\$/q\" > \"$0\"", "LINE", "END"}, false});
}

TEST_F(LayoutKeys, AltGrAndSecondGroupKeysAfterAKeywordInXfceTerminal) {
  if (QStandardPaths::findExecutable("xfce4-terminal").isEmpty()) GTEST_SKIP() << "xfce4-terminal is not installed";
  typeOnEveryLayout({"xfce4-terminal",
                     "xfce4-terminal",
                     {"--disable-server", "-x", "sh", "-c", "sed \"/$1\\$/q\" > \"$0\"", "LINE", "END"},
                     false});
}

}  // namespace
}  // namespace vesk
