// The stepper: steps within a closed range, values that lie outside it coming back one step
// at a time, the plain decimal text, and the widget's dimmed bounds.
#include <cstdlib>
#include <set>

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include "launcher/icons/provider_symbol_icons.hpp"
#include "platform/testing/recording_symbol_icons.hpp"
#include "settings/kit/stepper_steps.hpp"
#include "settings/kit/binding.hpp"
#include "settings/kit/symbol_button.hpp"
#include "settings/kit/tokens_provider.hpp"
#include "settings/kit/vesk_stepper.hpp"

namespace vesk::testing {
namespace {

TEST(Stepper, StepsStayInsideTheRangeAndValuesOutsideItComeBackOneStepAtATime) {
  const StepperRange range{3, 20};
  struct Case {
    std::int64_t value;
    bool canDown, canUp;
    std::int64_t down, up;
  };
  const Case cases[] = {
      {3, false, true, 3, 4},     // at the lower bound
      {20, true, false, 19, 20},  // at the upper bound
      {10, true, true, 9, 11},
      {1, false, true, 3, 2},     // below the range: plus moves up by one
      {25, true, false, 24, 20},  // above it: minus moves down by one
  };
  for (const Case& c : cases) {
    EXPECT_EQ(canStepDown(c.value, range), c.canDown) << c.value;
    EXPECT_EQ(canStepUp(c.value, range), c.canUp) << c.value;
    EXPECT_EQ(steppedDown(c.value, range), c.down) << c.value;
    EXPECT_EQ(steppedUp(c.value, range), c.up) << c.value;
  }
  const StepperRange whole{INT64_MIN, INT64_MAX};
  EXPECT_EQ(steppedUp(INT64_MAX, whole), INT64_MAX);
  EXPECT_EQ(steppedDown(INT64_MIN, whole), INT64_MIN);
}

TEST(Stepper, ValuesAreWrittenInPlainDecimal) {
  EXPECT_EQ(stepperText(-5), "-5");
  EXPECT_EQ(stepperText(12000), "12000");
}

TEST(Stepper, TheButtonAtABoundIsDimmedAndDoesNothingWhileTheOtherWritesOneStep) {
  std::int64_t value = 3;
  int writes = 0;
  RecordingSymbolIcons symbols;
  VeskStepper stepper("Results", {[&] { return value; }, [&](const std::int64_t& v) {
                                    value = v;
                                    ++writes;
                                  }},
                      {3, 20}, symbols);
  stepper.show();
  EXPECT_EQ(stepper.valueText(), "3");
  EXPECT_FALSE(stepper.minusButton()->isEnabled());
  QTest::mouseClick(stepper.minusButton(), Qt::LeftButton);
  EXPECT_EQ(writes, 0);
  QTest::mouseClick(stepper.plusButton(), Qt::LeftButton);
  EXPECT_EQ(value, 4);
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(stepper.valueText(), "4");
  EXPECT_TRUE(stepper.minusButton()->isEnabled());

  value = 20;
  stepper.refresh();
  EXPECT_FALSE(stepper.plusButton()->isEnabled());
  stepper.grab();
  std::set<std::string> asked(symbols.asked.begin(), symbols.asked.end());
  EXPECT_EQ(asked, (std::set<std::string>{"minus", "plus"}));
}

}  // namespace
}  // namespace vesk::testing
