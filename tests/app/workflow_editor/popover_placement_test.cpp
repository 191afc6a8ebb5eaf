// Where the "Add Node" popover opens: its arrow on the middle of the button's bottom edge,
// the body kept on the screen.
#include <gtest/gtest.h>

#include "workflow_editor/pane/popover_placement.hpp"

namespace vesk::testing {
namespace {

TEST(WorkflowsPane, ThePaletteOpensUnderItsButtonWithTheArrowOnIt) {
  const QRect screen(0, 0, 1920, 1080);
  const QSize size(470, 300);
  struct Case {
    const char* what;
    QRect button;
    PopoverPlacement placement;
  };
  const std::vector<Case> cases = {
      {"centred under the button", QRect(900, 40, 100, 24), {{715, 64}, 235}},
      {"pushed left from the right edge", QRect(1800, 40, 100, 24), {{1446, 64}, 404}},
      {"pushed right from the left edge", QRect(10, 40, 100, 24), {{4, 64}, 56}},
      {"arrow kept off the corner", QRect(1900, 40, 20, 24), {{1446, 64}, 450}},
      {"button beyond the screen", QRect(2900, 40, 100, 24), {{1446, 64}, 450}},
  };
  for (const auto& c : cases) EXPECT_EQ(placePopover(c.button, size, screen), c.placement) << c.what;
  // On a screen that does not start at 0.
  EXPECT_EQ(placePopover(QRect(1930, 40, 100, 24), size, QRect(1920, 0, 1920, 1080)),
            (PopoverPlacement{{1924, 64}, 56}));
}

}  // namespace
}  // namespace vesk::testing
