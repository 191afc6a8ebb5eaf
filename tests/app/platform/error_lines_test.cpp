// Each line the launcher writes to standard error opens with its name once: a notice whose
// title already names it ("Vesk Launcher runs without a tray icon") is not named again.
#include <gtest/gtest.h>

#include <string>

#include "app/no_tray_notice.hpp"
#include "platform/display_session.hpp"
#include "platform/notice_text.hpp"

namespace vesk {
namespace {

TEST(ErrorLines, TheLauncherIsNamedOnceAtTheStart) {
  const struct {
    std::string title;
    std::string body;
    std::string line;
  } notices[] = {
      {"Copied", "", "Vesk Launcher: Copied"},
      {"", "the share did not answer", "Vesk Launcher: the share did not answer"},
      {"\u201cbackup\u201d failed", "exit status 1", "Vesk Launcher: \u201cbackup\u201d failed: exit status 1"},
      {"Vesk Launcher runs without a tray icon", "This desktop has no tray.",
       "Vesk Launcher runs without a tray icon: This desktop has no tray."},
      {"Vesk Launcher", "", "Vesk Launcher"},
      // Named further on, the name is not taken for the line's opening.
      {"Settings of Vesk Launcher", "", "Vesk Launcher: Settings of Vesk Launcher"},
  };
  for (const auto& notice : notices) EXPECT_EQ(noticeErrorLine(notice.title, notice.body), notice.line);
}

// The texts that reach standard error through these lines, as the application words them: the
// no-tray notice opens with the name; a session that cannot work is said once, after it.
TEST(ErrorLines, NoLineTheApplicationSaysNamesItTwice) {
  const auto count = [](const std::string& line) {
    int found = 0;
    for (auto at = line.find("Vesk Launcher"); at != std::string::npos; at = line.find("Vesk Launcher", at + 1))
      ++found;
    return found;
  };
  const KeyCombo shortcut = KeyCombo::defaultHotkey;
  for (const NoTrayNotice& notice :
       {noTrayNotice(shortcut, true, "VeskLauncher"), noTrayNotice(shortcut, false, "VeskLauncher"),
        noTrayNoticeUntilAdded(shortcut, "VeskLauncher")}) {
    const std::string line = noticeErrorLine(notice.title, notice.body);
    EXPECT_TRUE(line.starts_with("Vesk Launcher runs without a tray icon: This desktop has no tray")) << line;
  }
  for (SessionKind kind : {SessionKind::waylandOnly, SessionKind::noDisplay}) {
    const std::string line = launcherErrorLine(whatCannotWork(kind, "VeskLauncher"));
    EXPECT_TRUE(line.starts_with("Vesk Launcher: ")) << line;
    EXPECT_EQ(count(line), 1) << line;
  }
}

}  // namespace
}  // namespace vesk
