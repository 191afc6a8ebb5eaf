/*
 * Checks the fixed list of system commands, the search row made from each, and the catalog that
 * places those rows before the launcher mode rows. A command travels by its raw value: item()
 * stores it as the row's argument, systemCommandFromRawValue() turns it back into the command, and
 * JSON uses the same spelling. A changed raw value therefore affects all three.
 */
#include "search/system_command.hpp"

#include <gtest/gtest.h>

#include "foundation/json_read.hpp"
#include "search/command_catalog.hpp"
#include "search/launcher_mode.hpp"

namespace vesk {
namespace {

TEST(SystemCommand, TableOfCommands) {
  struct Row {
    SystemCommand command;
    const char* raw;
    const char* title;
    const char* symbol;
    std::vector<std::string> keywords;
    bool confirm;
  };
  // Rows follow kAllSystemCommands, which also sets the order of the catalog tested below.
  // Emptying the trash, logging out, restarting and shutting down ask for confirmation; the other
  // six do not.
  const Row rows[] = {
      {SystemCommand::lock, "lock", "Lock Screen", "lock.fill", {"lock"}, false},
      {SystemCommand::sleep, "sleep", "Sleep", "moon.zzz.fill", {"sleep"}, false},
      {SystemCommand::sleepDisplays,
       "sleepDisplays",
       "Sleep Displays",
       "display",
       {"displaysleep", "screen off"},
       false},
      {SystemCommand::screenSaver, "screenSaver", "Start Screen Saver", "sparkles.tv", {"screensaver"}, false},
      {SystemCommand::emptyTrash, "emptyTrash", "Empty Trash", "trash.fill", {"trash", "empty"}, true},
      {SystemCommand::logOut, "logOut", "Log Out", "rectangle.portrait.and.arrow.right", {"logout", "sign out"}, true},
      {SystemCommand::restart, "restart", "Restart", "arrow.clockwise", {"reboot"}, true},
      {SystemCommand::shutDown, "shutDown", "Shut Down", "power", {"shutdown", "power off"}, true},
      {SystemCommand::ejectAll, "ejectAll", "Eject All Disks", "eject.fill", {"eject"}, false},
      {SystemCommand::toggleDarkMode,
       "toggleDarkMode",
       "Toggle Dark Mode",
       "circle.lefthalf.filled",
       {"dark", "light", "appearance"},
       false},
  };
  // Must stop here on a mismatch, since the loop uses one index for both lists.
  ASSERT_EQ(std::size(rows), kAllSystemCommands.size());
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const Row& row = rows[i];
    EXPECT_EQ(kAllSystemCommands[i], row.command);
    EXPECT_EQ(rawValue(row.command), row.raw);
    EXPECT_EQ(title(row.command), row.title);
    EXPECT_EQ(symbolName(row.command), row.symbol);
    EXPECT_EQ(keywords(row.command), row.keywords);
    EXPECT_EQ(needsConfirmation(row.command), row.confirm) << row.raw;
  }
}

TEST(SystemCommand, RowCarriesTheCaseNameAsArgument) {
  // Compares the whole row, so the fields a command leaves empty, path and autocomplete, are held
  // to that too.
  EXPECT_EQ(item(SystemCommand::emptyTrash), (SearchItem{
                                                 .id = "cmd:emptyTrash",
                                                 .title = "Empty Trash",
                                                 .subtitle = "System command",
                                                 .kind = ItemKind::systemCommand,
                                                 .path = std::nullopt,
                                                 .argument = "emptyTrash",
                                                 .keywords = {"trash", "empty"},
                                                 .autocomplete = std::nullopt,
                                                 .symbolName = "trash.fill",
                                                 .isValid = true,
                                             }));
  // The application turns the argument back into the command.
  for (SystemCommand command : kAllSystemCommands)
    EXPECT_EQ(systemCommandFromRawValue(*item(command).argument), command);
}

TEST(SystemCommand, RawValueMustMatchExactly) {
  EXPECT_EQ(systemCommandFromRawValue("logOut"), SystemCommand::logOut);
  // The lookup neither folds case nor trims. "logout" is a search keyword of this very command,
  // yet it is not its raw value.
  for (const char* text : {"logout", "LogOut", " logOut", "logOut ", ""})
    EXPECT_EQ(systemCommandFromRawValue(text), std::nullopt) << "'" << text << "'";
}

TEST(SystemCommand, JsonIsTheCaseName) {
  EXPECT_EQ(json(SystemCommand::sleepDisplays), json("sleepDisplays"));
  EXPECT_EQ(json("shutDown").get<SystemCommand>(), SystemCommand::shutDown);
  // Where the lookup gives nullopt for an unknown name, reading from JSON throws. A value of the
  // wrong type, as on the next line, ends in the same error.
  EXPECT_THROW(json("shutdown").get<SystemCommand>(), DecodeError);
  EXPECT_THROW(json(3).get<SystemCommand>(), DecodeError);
}

TEST(CommandCatalog, TenCommandsThenTheTwoModeRows) {
  const std::vector<IndexedItem> catalog = commandCatalog();
  // Ten commands and two mode rows. The fixed indices up to 11 used below rely on this size, hence
  // the assertion that stops the test.
  ASSERT_EQ(catalog.size(), 12u);
  for (std::size_t i = 0; i < kAllSystemCommands.size(); ++i) EXPECT_EQ(catalog[i].item, item(kAllSystemCommands[i]));
  EXPECT_EQ(catalog.front().item.id, "cmd:lock");
  EXPECT_EQ(catalog[10].item, launcherModeItems()[0]);
  EXPECT_EQ(catalog[11].item.id, "mode:snippets");

  // Titles and each keyword are prepared for matching.
  const IndexedItem& displays = catalog[2];
  // Index 2 is sleepDisplays, the third command, chosen because it has two keywords.
  EXPECT_EQ(displays.item.keywords, (std::vector<std::string>{"displaysleep", "screen off"}));
  EXPECT_EQ(displays.titleText, MatchText("Sleep Displays"));
  ASSERT_EQ(displays.keywordTexts.size(), 2u);
  // Prepared keywords keep the order of the plain ones: index 1 is "screen off" in both lists.
  EXPECT_EQ(displays.keywordTexts[1], MatchText("screen off"));
}

}  // namespace
}  // namespace vesk
