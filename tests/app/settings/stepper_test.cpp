// The stepper: steps within a closed range, values that lie outside it coming back one step
// at a time, the plain decimal text, the widget's dimmed bounds and its sharp signs.
#include <cstdlib>
#include <string>

#include <QApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include "ui/binding.hpp"
#include "ui/buttons.hpp"
#include "ui/settings_tokens.hpp"
#include "ui/stepper_steps.hpp"
#include "ui/vesk_stepper.hpp"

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
      {3, false, true, 3, 4},                             // at the lower bound
      {20, true, false, 19, 20},                          // at the upper bound
      {10, true, true, 9, 11},   {1, false, true, 3, 2},  // below the range: plus moves up by one
      {25, true, false, 24, 20},                          // above it: minus moves down by one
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
  VeskStepper stepper("Results",
                      {[&] { return value; },
                       [&](const std::int64_t& v) {
                         value = v;
                         ++writes;
                       }},
                      {3, 20});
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
}

// The pixels of `button` drawn over the control fill at `ratio` device pixels per point.
QImage signPixels(QWidget& button, double ratio) {
  QImage image(button.size() * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(SettingsTokens::light().ctl);
  button.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

TEST(Stepper, TheSignsAreSharpBarsTwoDevicePixelsThickInTheFullTextColour) {
  std::int64_t value = 9;
  VeskStepper stepper("Results", {[&] { return value; }, [&](const std::int64_t& v) { value = v; }}, {3, 20});
  const QColor background = SettingsTokens::light().ctl, ink = SettingsTokens::light().fg;
  for (double ratio : {1.0, 2.0}) {
    for (SymbolButton* button : {stepper.minusButton(), stepper.plusButton()}) {
      const QImage image = signPixels(*button, ratio);
      // How far each pixel lies from the fill towards the text colour, 0 to 1.
      int inked = 0, partial = 0;
      QRect bounds;
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
          const double share = double(qGray(background.rgb()) - qGray(image.pixel(x, y))) /
                               double(qGray(background.rgb()) - qGray(ink.rgb()));
          if (share > 0.9) {
            ++inked;
            bounds |= QRect(x, y, 1, 1);
          } else if (share > 0.1) {
            ++partial;
          }
        }
      }
      const std::string what = button->symbol() + " at " + std::to_string(ratio);
      EXPECT_EQ(partial, 0) << what << ": a smeared edge";
      const int span = int(10 * ratio) % 2 == 0 ? int(10 * ratio) : int(10 * ratio) + 1;
      if (button == stepper.minusButton()) {
        EXPECT_EQ(bounds.size(), QSize(span, 2)) << what;
        EXPECT_EQ(inked, span * 2) << what;
      } else {
        EXPECT_EQ(bounds.size(), QSize(span, span)) << what;
        EXPECT_EQ(inked, span * 4 - 4) << what;
      }
      EXPECT_LE(std::abs(bounds.center().x() - image.width() / 2), 1) << what << ": off centre";
      EXPECT_LE(std::abs(bounds.center().y() - image.height() / 2), 1) << what << ": off centre";
    }
  }
}

}  // namespace
}  // namespace vesk::testing
