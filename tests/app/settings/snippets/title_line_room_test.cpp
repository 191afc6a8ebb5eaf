// How a snippet row's first line shares its width: the badge goes compact while the name is
// cut, the pill is cut and then left out only while the name would have less than its least.
#include <gtest/gtest.h>

#include "settings/panes/snippets/title_line_room.hpp"

namespace vesk::testing {
namespace {

TEST(TitleLineRoom, TheChipsYieldToTheNameInTurn) {
  // A badge of 60 (20 compact) and a pill of 50 (30 cut) take 6 + 60 + 16 + 50 = 132 of the
  // line beside the name, 6 + 20 + 16 + 50 = 92 once the badge is compact.
  const TitleLineWidths::Badge badge{60, 20};
  const TitleLineWidths::Pill pill{50, 30};
  const struct {
    const char* name;
    TitleLineWidths widths;
    TitleLineRoom room;
  } cases[] = {
      {"room for all: the name gets the rest", {300, 100, 140, badge, pill}, {168, false, 50}},
      {"the whole name just fits", {232, 100, 140, badge, pill}, {100, false, 50}},
      {"a word too long: the badge goes compact", {233, 102, 140, badge, pill}, {141, true, 50}},
      {"the name cut above its least keeps the pill", {250, 200, 140, badge, pill}, {158, true, 50}},
      {"below its least the pill is cut just enough", {222, 200, 140, badge, pill}, {140, true, 40}},
      {"cut to its least", {212, 200, 140, badge, pill}, {140, true, 30}},
      {"still too little: the pill is left out", {200, 200, 140, badge, pill}, {174, true, 0}},
      {"a name under the least takes from the pill only what it lacks", {150, 60, 140, badge, pill}, {60, true, 48}},
      {"no badge, no pill: the whole line", {200, 300, 140, std::nullopt, std::nullopt}, {200, false, 0}},
      {"no badge", {200, 300, 140, std::nullopt, pill}, {140, false, 44}},
      {"a line narrower than the badge", {10, 300, 140, badge, std::nullopt}, {0, true, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(shareTitleLine(c.widths), c.room) << c.name;
}

}  // namespace
}  // namespace vesk::testing
