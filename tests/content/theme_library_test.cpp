/*
 * Checks the library that joins the built-in themes with the user's custom ones. Lookups search
 * both and return clamped copies, while the custom list keeps what was stored. The editing tests
 * call upsert and remove and then inspect that list directly, to show that built-in ids are
 * protected and order is kept.
 */
#include "content/theme_library.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/theme_built_ins.hpp"

namespace vesk {
namespace {

// duplicate gives each copy a fresh id, so the id is overwritten here. Two calls with the same
// arguments therefore give equal themes, which the lookup test relies on.
Theme custom(const std::string& id, const std::string& name = "Mine") {
  Theme theme = BuiltInThemes::paper().duplicate(name);
  theme.id = id;
  return theme;
}

std::vector<std::string> ids(const std::vector<Theme>& themes) {
  std::vector<std::string> out;
  for (const auto& theme : themes) out.push_back(theme.id);
  return out;
}

std::vector<std::string> names(const std::vector<Theme>& themes) {
  std::vector<std::string> out;
  for (const auto& theme : themes) out.push_back(theme.name);
  return out;
}

const std::vector<std::string> kBuiltInIDs{"liquid-glass", "crystal",        "frost", "graphite",
                                           "midnight",     "solarized-dark", "paper", "terminal"};

TEST(ThemeLibraryTest, AllListsBuiltInThemesThenCustomOnesInOrder) {
  EXPECT_EQ(ids(ThemeLibrary{}.all()), kBuiltInIDs);
  ThemeLibrary library{{custom("b"), custom("a")}};
  auto expected = kBuiltInIDs;
  expected.push_back("b");
  expected.push_back("a");
  EXPECT_EQ(ids(library.all()), expected);
  EXPECT_EQ(library.all().front(), BuiltInThemes::liquidGlass());
}

TEST(ThemeLibraryTest, FindsByExactIdAndFallsBackToTheDefault) {
  ThemeLibrary library{{custom("mine")}};
  EXPECT_EQ(library.theme("frost"), BuiltInThemes::frost());
  EXPECT_EQ(library.theme("mine"), custom("mine"));
  // Ids must match exactly: another letter case or a trailing space already counts as unknown and
  // gives the default theme.
  for (const char* missing : {"", "unknown", "Frost", "frost ", "MINE"}) {
    SCOPED_TRACE(missing);
    EXPECT_EQ(library.theme(missing), BuiltInThemes::liquidGlass());
  }
}

TEST(ThemeLibraryTest, FoundThemesAreClampedButStoredOnesAreNot) {
  Theme big = custom("big");
  big.visibleRows = 40;
  big.width = 2000;
  ThemeLibrary library{{big}};
  Theme found = library.theme("big");
  // The stored 40 rows and width of 2000 come back as 15 and 1200, but the library's own copy
  // keeps the user's numbers.
  EXPECT_EQ(found.visibleRows, 15);
  EXPECT_EQ(found.width, 1200);
  EXPECT_EQ(library.custom.front().visibleRows, 40);
  EXPECT_EQ(library.custom.front().width, 2000);

  library.upsert(big);
  EXPECT_EQ(library.custom, std::vector<Theme>{big});
}

TEST(ThemeLibraryTest, BuiltInIdsCannotBeTakenOver) {
  ThemeLibrary library;
  // The call is ignored without an error, so a caller can't tell from it that nothing was stored.
  library.upsert(custom("crystal", "Fake Crystal"));
  EXPECT_TRUE(library.custom.empty());

  // A hand-edited file may still hold one; the built-in theme wins.
  ThemeLibrary edited{{custom("crystal", "Fake Crystal")}};
  EXPECT_EQ(edited.theme("crystal"), BuiltInThemes::crystal());
  edited.upsert(custom("crystal", "Other Fake"));
  // The entry that was already there stays as it was; upsert neither replaces nor removes it.
  EXPECT_EQ(names(edited.custom), std::vector<std::string>{"Fake Crystal"});
}

TEST(ThemeLibraryTest, UpsertAppendsNewThemesAndReplacesInPlace) {
  // The id "b" is there twice on purpose. Upsert replaces the first match in its place and leaves
  // the twin alone, whereas remove deletes every match.
  ThemeLibrary library{{custom("a", "A"), custom("b", "B"), custom("b", "B twin")}};
  library.upsert(custom("c", "C"));
  EXPECT_EQ(ids(library.custom), (std::vector<std::string>{"a", "b", "b", "c"}));

  Theme changed = custom("b", "B changed");
  changed.borderWidth = 3;
  library.upsert(changed);
  EXPECT_EQ(names(library.custom), (std::vector<std::string>{"A", "B changed", "B twin", "C"}));
  EXPECT_EQ(library.custom[1], changed);
}

TEST(ThemeLibraryTest, RemoveDeletesEveryCustomThemeWithTheId) {
  ThemeLibrary library{{custom("a", "A"), custom("b", "B1"), custom("c", "C"), custom("b", "B2")}};
  library.remove("b");
  EXPECT_EQ(names(library.custom), (std::vector<std::string>{"A", "C"}));

  const auto before = library.custom;
  // A built-in id, an unknown one, an empty one and a theme's name in place of its id all leave
  // the list unchanged.
  for (const char* id : {"frost", "missing", "", "A"}) {
    library.remove(id);
    EXPECT_EQ(library.custom, before) << id;
  }
  // The two custom themes A and C are left, and trying to remove "frost" has not shortened the
  // built-in part.
  EXPECT_EQ(ids(library.all()).size(), kBuiltInIDs.size() + 2);
}

}  // namespace
}  // namespace vesk
