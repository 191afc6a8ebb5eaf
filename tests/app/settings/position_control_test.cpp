// The position control: where the panel bar sits in the screen picture, the slider's steps
// over the range, and a stored position that lies outside it.
#include <QApplication>
#include <QMouseEvent>
#include <QStyleOptionSlider>
#include <QTest>

#include <gtest/gtest.h>

#include "settings/panes/general/position_control.hpp"
#include "settings/panes/general/position_scale.hpp"
#include "ui/settings_tokens.hpp"

namespace vesk {
namespace {

// Checks the scale behind the position control, then the control itself. Positions from 0.08 to
// 0.45 map to slider steps from 0 to kPositionSteps and to bar insets from 2 to 22, and values
// outside are held at the nearer end. The widget tests bind a control to a Stored value: refresh()
// brings a changed value into the slider, and moves by the user write back through the binding.
TEST(PositionControlScale, TheBarMovesFromTwoToTwentyTwoPointsOverTheRange) {
  struct Case {
    double position, inset;
  };
  // The inset is 2 plus 20 times the share of the range covered. For 0.265 that is 0.185 of 0.37,
  // one half, hence 12; for 0.22 it is 0.14 of 0.37, about 9.57.
  const Case cases[] = {{0.08, 2}, {0.0, 2}, {-3, 2}, {0.45, 22}, {0.6, 22}, {0.22, 2 + 20 * 0.14 / 0.37}, {0.265, 12}};
  for (const Case& c : cases) EXPECT_NEAR(panelBarInset(c.position), c.inset, 1e-9) << c.position;
  EXPECT_NEAR(panelBarInset(0.22), 9.6, 0.05);
}

TEST(PositionControlScale, StepsCoverTheRangeAndShowOutsideValuesAtTheNearerEnd) {
  EXPECT_EQ(positionStep(0.08), 0);
  EXPECT_EQ(positionStep(0.45), kPositionSteps);
  EXPECT_EQ(positionStep(0.01), 0);
  EXPECT_EQ(positionStep(0.9), kPositionSteps);
  // One step is about 0.001, so 0.14 above the lower end is step 140.
  EXPECT_EQ(positionStep(0.22), 140);
  EXPECT_DOUBLE_EQ(positionAtStep(0), 0.08);
  EXPECT_DOUBLE_EQ(positionAtStep(kPositionSteps), 0.45);
  // Results of the division can fall just below a whole number, so cutting off the fraction
  // instead of rounding could lose a step and make the slider drift.
  for (int step = 0; step <= kPositionSteps; ++step) {
    ASSERT_EQ(positionStep(positionAtStep(step)), step) << "a step written reads back as the same step";
  }
}

// The control over one stored value, counting the writes.
struct Stored {
  double value;
  int writes = 0;
  // Both functions hold a pointer to this object, so it has to stay in place and outlive the
  // control.
  Binding<double> binding() {
    return {[this] { return value; },
            [this](const double& v) {
              value = v;
              ++writes;
            }};
  }
};

TEST(PositionControl, TheUsersMovesWriteAtOnceAndMoveTheBar) {
  Stored stored{0.22};
  PositionControl control(stored.binding());
  control.show();
  QApplication::processEvents();
  QSlider* slider = control.slider();
  EXPECT_EQ(slider->accessibleName(), "Position on screen");
  EXPECT_EQ(slider->width(), 180);
  // Building and showing the control must not count as a move by the user.
  EXPECT_EQ(stored.writes, 0);

  slider->setFocus();
  QTest::keyClick(slider, Qt::Key_Home);
  EXPECT_DOUBLE_EQ(stored.value, 0.08);
  EXPECT_DOUBLE_EQ(control.barInset(), 2);
  QTest::keyClick(slider, Qt::Key_End);
  EXPECT_DOUBLE_EQ(stored.value, 0.45);
  EXPECT_DOUBLE_EQ(control.barInset(), 22);
  EXPECT_EQ(stored.writes, 2);

  // A drag with the mouse from the middle of the knob to the left end.
  stored.value = 0.22;
  // The value was changed behind the control's back, so the slider has to catch up before the
  // knob's place is worked out from it.
  control.refresh();
  QStyleOptionSlider option;
  option.initFrom(slider);
  option.orientation = Qt::Horizontal;
  option.minimum = slider->minimum();
  option.maximum = slider->maximum();
  // Filled in by hand because QSlider's own initStyleOption is protected.
  option.sliderPosition = option.sliderValue = slider->value();
  const QPoint knob =
      slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider).center();
  // The press has to land on the knob, since a press on the groove is not the start of a drag.
  QTest::mousePress(slider, Qt::LeftButton, {}, knob);
  // Built by hand so that it carries the left button as held. It goes to x = -50, past the left
  // end, and the value stops at the minimum.
  QMouseEvent move(QEvent::MouseMove, QPointF(-50, knob.y()), slider->mapToGlobal(QPointF(-50, knob.y())), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(slider, &move);
  QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(0, knob.y()));
  EXPECT_DOUBLE_EQ(stored.value, 0.08);
}

TEST(PositionControl, AStoredValueOutsideTheRangeShowsAtTheNearerEndAndStaysUntilMoved) {
  for (double outside : {0.6, 0.01}) {
    Stored stored{outside};
    PositionControl control(stored.binding());
    control.show();
    // Moving the slider from code also makes QSlider report a new value, and that must not write
    // the clamped 0.45 or 0.08 over the stored one.
    control.refresh();
    QApplication::processEvents();
    // True for 0.6, which shows at the last step with inset 22; 0.01 shows at step 0 with inset 2.
    const bool low = outside > 0.45;
    EXPECT_EQ(control.slider()->value(), low ? kPositionSteps : 0) << outside;
    EXPECT_DOUBLE_EQ(control.barInset(), low ? 22 : 2) << outside;
    EXPECT_EQ(stored.writes, 0) << outside;
    EXPECT_EQ(stored.value, outside);
  }
}

}  // namespace
}  // namespace vesk
