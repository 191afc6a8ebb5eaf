// The step cards of the first-run window and its two button looks, alone.
#include <QApplication>

#include <gtest/gtest.h>

#include "onboarding/onboarding_button.hpp"
#include "onboarding/step_badge.hpp"
#include "onboarding/step_card.hpp"
#include "platform/testing/recording_symbol_icons.hpp"
#include "support/event_loop.hpp"
#include "ui/settings_tokens.hpp"
#include "ui/token_label.hpp"

namespace vesk::testing {
namespace {

// Holds one card at a time. A second show() destroys the previous card, so a reference taken from
// an earlier call must not be used after it.
class StepCardTest : public ::testing::Test {
 protected:
  // A card of `width` at the height it asks for, shown under a provider of `scheme`.
  StepCard& show(const QString& detail, int width = 544, SettingsScheme scheme = SettingsScheme::light) {
    trailing_ = new OnboardingButton("Change", OnboardingButton::Style::step);
    card_ = std::make_unique<StepCard>(symbols_, 2, "Accessibility (for snippets)", detail, trailing_);
    TokensProvider* provider = new TokensProvider(*card_);
    provider->force(scheme);
    // heightForWidth is -1 for a widget whose height does not depend on its width. The size hint
    // is used then.
    card_->resize(width, card_->heightForWidth(width) > 0 ? card_->heightForWidth(width) : card_->sizeHint().height());
    card_->show();
    QApplication::processEvents();
    return *card_;
  }
  // Renders the widget afresh, so the colour is what is painted at that moment. The point is in
  // the widget's own coordinates.
  QColor pixel(QWidget& widget, QPoint at) { return widget.grab().toImage().pixelColor(at); }

  RecordingSymbolIcons symbols_;
  std::unique_ptr<StepCard> card_;
  OnboardingButton* trailing_ = nullptr;
};

TEST_F(StepCardTest, ABadgeTurnsToTheCheckOnGreenOverAFifteenthOfASecondAndBack) {
  StepCard& card = show("Short.");
  StepBadge* badge = card.badge();
  EXPECT_EQ(badge->circleColour(), SettingsTokens::light().accs);
  card.setDone(true);
  // setDone only starts the change. Events have to run before the progress can reach 1.
  EXPECT_LT(badge->progress(), 1) << "the change is animated";
  // The limit is generous so that a slow machine does not fail the test; the wait ends as soon as
  // the condition holds.
  EXPECT_TRUE(runUntil([&] { return badge->progress() == 1; }, 10'000));
  EXPECT_EQ(badge->progress(), 1);
  EXPECT_EQ(badge->circleColour(), SettingsTokens::success());
  // The green fills the badge's edge; the white check sits in its middle.
  EXPECT_EQ(pixel(*badge, QPoint(3, 14)), SettingsTokens::success());
  EXPECT_NE(std::find(symbols_.asked.begin(), symbols_.asked.end(), "checkmark"), symbols_.asked.end());

  card.setDone(false);
  EXPECT_TRUE(runUntil([&] { return badge->progress() == 0; }, 10'000));
  EXPECT_EQ(badge->progress(), 0);
  EXPECT_EQ(badge->circleColour(), SettingsTokens::light().accs);
}

TEST_F(StepCardTest, ALongDetailWrapsAndMakesTheCardTallerWithBadgeAndControlCentred) {
  // Only the number is kept, because the next show() replaces this card.
  const int shortHeight = show("Short.").height();
  const QString detail = QString("Lets Vesk notice snippet keywords and insert text. ").repeated(5);
  StepCard& card = show(detail);
  // The long text must add more than one full line to the short card's height.
  EXPECT_GT(card.height(), shortHeight + card.detailLabel()->fontMetrics().height());
  const double middle = card.height() / 2.0;
  EXPECT_NEAR(card.badge()->geometry().center().y(), middle, 1);
  EXPECT_NEAR(trailing_->geometry().center().y(), middle, 1);
  // QRect::right() is the last column inside the rectangle. On a card 544 wide with 14 pixels of
  // margin it is 544 - 14 - 1 = 529.
  EXPECT_EQ(trailing_->geometry().right(), card.width() - 14 - 1) << "the control sits at the right edge";
  EXPECT_GT(card.detailLabel()->height(), 2 * card.detailLabel()->fontMetrics().height());
  EXPECT_LE(card.detailLabel()->geometry().bottom(), card.height() - 12) << "nothing is cut at the bottom";
}

TEST_F(StepCardTest, TheDarkPaletteColoursTheCardAndTheCheckStaysGreen) {
  StepCard& card = show("Short.", 544, SettingsScheme::dark);
  // The point lies near the top edge and halfway across, on the card's bare background.
  EXPECT_EQ(pixel(card, QPoint(card.width() / 2, 4)), SettingsTokens::dark().card);
  // A hidden badge takes the new state without animation, so no waiting is needed before the
  // checks.
  card.badge()->hide();  // shown again at once in its final state
  card.setDone(true);
  card.badge()->show();
  EXPECT_EQ(card.badge()->circleColour(), SettingsTokens::success());
  EXPECT_EQ(pixel(*card.badge(), QPoint(3, 14)), SettingsTokens::success());
}

TEST(StepCardButtons, PressingOnlyDimsStepToThreeQuartersAndPrimaryToFourFifths) {
  struct Case {
    OnboardingButton::Style style;
    int height;
    double pressed;
  };
  const Case cases[] = {{OnboardingButton::Style::step, 26, 0.75}, {OnboardingButton::Style::primary, 30, 0.8}};
  for (const Case& c : cases) {
    OnboardingButton button("Get Started", c.style);
    button.resize(button.sizeHint());
    // Kept from before the press: the size hint must stay the same when the button is down, or its
    // neighbours would shift.
    const QSize before = button.sizeHint();
    EXPECT_EQ(before.height(), c.height);
    const QImage up = button.grab().toImage();
    button.setDown(true);
    EXPECT_EQ(button.paintedOpacity(), c.pressed);
    EXPECT_EQ(button.sizeHint(), before);
    const QImage down = button.grab().toImage();
    // The opacity must reach the painted picture, not just the value that paintedOpacity()
    // reports.
    EXPECT_NE(up, down);
    button.setDown(false);
    EXPECT_EQ(button.paintedOpacity(), 1);
  }
  OnboardingButton primary("Get Started", OnboardingButton::Style::primary);
  primary.resize(primary.sizeHint());
  // The button is 30 high, so this is a point halfway down and 4 pixels from the left, clear of
  // the text. No provider is set up here, and the light palette applies.
  EXPECT_EQ(primary.grab().toImage().pixelColor(4, 15), SettingsTokens::light().acc) << "the accent fill, no border";
}

}  // namespace
}  // namespace vesk::testing
