// The set-up texts an AI client is given: exact for an ordinary path, and still one path,
// however odd, when a user pastes the configuration or runs the command. Also where the
// helper and Claude's folder are.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <QProcess>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "settings/panes/agents/agent_setup_texts.hpp"
#include "settings/panes/agents/claude_config_folder.hpp"
#include "settings/panes/agents/helper_location.hpp"
#include "support/temp_folder.hpp"

namespace vesk::testing {
namespace {

// Calls the text and path functions directly, without a pane. Ordinary paths are compared with the
// full text letter by letter, while odd ones go through the real readers, a JSON parser and sh, to
// see what comes back out. The folder rules run as tables of input and result, and the test for a
// runnable helper makes its own files in a temporary folder.
const std::string kCommandPrefix = "claude mcp add --scope user vesk-launcher --";

TEST(AgentSetupText, AnOrdinaryPathGivesTheTextsExactly) {
  EXPECT_EQ(mcpConfigText("/opt/Vesk/bin/vesk-mcp"),
            "{\n"
            "  \"mcpServers\": {\n"
            "    \"vesk-launcher\": {\n"
            "      \"command\": \"/opt/Vesk/bin/vesk-mcp\"\n"
            "    }\n"
            "  }\n"
            "}");
  EXPECT_EQ(claudeCodeCommand("/opt/Vesk/bin/vesk-mcp"),
            "claude mcp add --scope user vesk-launcher -- \"/opt/Vesk/bin/vesk-mcp\"");
  // Spaces and letters beyond ASCII need no quoting of their own.
  EXPECT_EQ(claudeCodeCommand("/home/zoë/My Apps/bin/vesk-mcp"),
            "claude mcp add --scope user vesk-launcher -- \"/home/zoë/My Apps/bin/vesk-mcp\"");
  EXPECT_NE(mcpConfigText("/home/zoë/My Apps/bin/vesk-mcp").find("\"command\": \"/home/zoë/My Apps/bin/vesk-mcp\"\n"),
            std::string::npos);
}

// Whatever the path holds, the configuration names exactly it and the command, with the
// program replaced by printf, prints exactly it and runs nothing else.
TEST(AgentSetupText, AnyPathStaysOnePathInTheConfigurationAndTheShell) {
  // These hold the characters that JSON strings or double quotes in a shell treat specially. The
  // third reads back\slash\" once C++ has unescaped it, so escaping the quote but not the
  // backslash before it would end the string early.
  const std::string paths[] = {
      "/opt/a \"b\" $(touch pwned)/vesk-mcp",          "/opt/`touch pwned`/vesk-mcp",  "/opt/back\\slash\\\"/vesk-mcp",
      "/opt/$HOME ${PATH} $1 'single' !bang/vesk-mcp", "/opt/tab\tand\nline/vesk-mcp",
  };
  for (const std::string& path : paths) {
    const auto config = nlohmann::json::parse(mcpConfigText(path));
    EXPECT_EQ(config.at("mcpServers").at("vesk-launcher").at("command"), path);

    const std::string command = claudeCodeCommand(path);
    ASSERT_TRUE(command.starts_with(kCommandPrefix)) << command;
    // A new, empty working folder for each path: a substitution that ran would leave its file
    // here, and the check for emptiness would find it.
    TempFolder cwd;
    QProcess shell;
    shell.setWorkingDirectory(QString::fromStdString(cwd.path().string()));
    // The prefix ends in "--" without a space, so the rest begins with the space that parts the
    // format from the path. printf repeats its format for every argument, so a path split at a
    // space would come out on two lines and fail the comparison.
    shell.start("sh", {"-c", QString::fromStdString("printf '%s\\n'" + command.substr(kCommandPrefix.size()))});
    ASSERT_TRUE(shell.waitForFinished(10'000));
    EXPECT_EQ(shell.readAllStandardOutput().toStdString(), path + "\n") << command;
    EXPECT_TRUE(std::filesystem::is_empty(cwd.path())) << "the command ran something: " << command;
  }
}

TEST(AgentSetupText, ClaudesFolderFollowsTheConfigHomeAndShowsHomeAsTilde) {
  struct Case {
    const char* configHome;
    const char* home;
    std::string path;
    std::string shown;
  };
  // An unset, empty or relative config home falls back to .config below home, and a trailing slash
  // never doubles. The last row shares the letters "/home/ada" with home but lies in another
  // folder, so the tilde may replace whole folder names only.
  const Case cases[] = {
      {nullptr, "/home/ada", "/home/ada/.config/Claude", "~/.config/Claude"},
      {"", "/home/ada/", "/home/ada/.config/Claude", "~/.config/Claude"},
      {"relative/cfg", "/home/ada", "/home/ada/.config/Claude", "~/.config/Claude"},
      {"/home/ada/dots/", "/home/ada", "/home/ada/dots/Claude", "~/dots/Claude"},
      {"/srv/config", "/home/ada", "/srv/config/Claude", "/srv/config/Claude"},
      {"/home/adam/.config", "/home/ada", "/home/adam/.config/Claude", "/home/adam/.config/Claude"},
  };
  for (const Case& c : cases) {
    const ClaudeConfigFolder folder = claudeConfigFolder(c.configHome, c.home);
    EXPECT_EQ(folder.path, c.path) << (c.configHome ? c.configHome : "(unset)");
    EXPECT_EQ(folder.shown, c.shown) << (c.configHome ? c.configHome : "(unset)");
  }
  EXPECT_EQ(claudeDesktopExplanation("~/.config/Claude"),
            "Add to ~/.config/Claude/claude_desktop_config.json (merge with any existing \"mcpServers\"), then restart "
            "Claude.");
}

TEST(AgentSetupText, TheBuildPutsTheHelperBesideTheApplication) {
  const std::filesystem::path launcher = VESK_LAUNCHER_BINARY;
  const std::string helper = helperPathIn(launcher.parent_path().string());
  // Compares the files themselves and not the spelling of their paths, so two ways of writing the
  // same place pass.
  EXPECT_TRUE(std::filesystem::equivalent(helper, VESK_MCP_BINARY)) << helper;
  EXPECT_TRUE(isExecutableFile(helper));
  EXPECT_EQ(helperPathIn("/usr/local/bin/"), "/usr/local/bin/vesk-mcp");
}

TEST(AgentSetupText, OnlyAPathInsideTheInstalledFolderCountsAsInstalled) {
  struct Case {
    const char* path;
    bool installed;
  };
  // Being inside is decided by whole folder names from the root on: "/opt/Vesk/binaries" starts
  // with the same letters and still fails. Case counts, deeper folders pass, and the folder itself
  // is not inside itself.
  const Case cases[] = {
      {"/opt/Vesk/bin/vesk-mcp", true},           {"/opt/Vesk/bin/old/vesk-mcp", true},
      {"/opt/Vesk/binaries/vesk-mcp", false},     {"/opt/vesk/bin/vesk-mcp", false},
      {"/home/ada/opt/Vesk/bin/vesk-mcp", false}, {"/opt/Vesk/bin", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isInstalledPath(c.path, "/opt/Vesk/bin"), c.installed) << c.path;
    EXPECT_EQ(isInstalledPath(c.path, "/opt/Vesk/bin/"), c.installed) << c.path;
  }
}

TEST(AgentSetupText, OnlyARunnableRegularFileCountsAsAHelper) {
  TempFolder folder;
  const auto make = [&](const std::string& name, std::filesystem::perms mode) {
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the mode changes.
    std::ofstream(folder / name) << "#!/bin/sh\n";
    std::filesystem::permissions(folder / name, mode);
    return (folder / name).string();
  };
  using std::filesystem::perms;
  // This is mode 0744: the execute bit for the owner alone is enough here.
  const std::string runnable = make("runnable", perms::owner_all | perms::group_read | perms::others_read);
  const std::string plain =
      make("plain", perms::owner_read | perms::owner_write | perms::group_read | perms::others_read);
  std::filesystem::create_directory(folder / "folder");
  // The link is judged by the file it points to, which is runnable.
  std::filesystem::create_symlink(runnable, folder / "link");
  EXPECT_TRUE(isExecutableFile(runnable));
  EXPECT_TRUE(isExecutableFile((folder / "link").string()));
  EXPECT_FALSE(isExecutableFile(plain));
  // Folders normally carry execute bits too, so testing the permission alone would let this one
  // through; the file type has to be checked as well.
  EXPECT_FALSE(isExecutableFile((folder / "folder").string()));
  EXPECT_FALSE(isExecutableFile((folder / "missing").string()));
}

}  // namespace
}  // namespace vesk::testing
