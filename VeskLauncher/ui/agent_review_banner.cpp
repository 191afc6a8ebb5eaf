/*
 * Shows an icon, a title, an explanation and one approve button, which sits beside the text or
 * under it depending on the width. Each resize compares the width with besideWidth(), and
 * placeButton() moves the button between the row and the text column, opening one spacer and
 * closing the other. minimumSizeHint() answers for the narrower arrangement, so a parent layout
 * can shrink the banner past the switch.
 */
#include "ui/agent_review_banner.hpp"

#include <algorithm>

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/review_approve_button.hpp"
#include "ui/review_orange.hpp"
#include "ui/symbol_view.hpp"
#include "ui/token_label.hpp"

namespace vesk {

namespace {

constexpr double kRadius = 12;
constexpr int kIconFrame = 22;
const QMargins kInset(14, 10, 14, 10);
// The least room the text keeps beside the button.
constexpr int kTextBesideButton = 180;
// The flexible gap before the button is at least 8 points, plus the row's spacing on either
// side of it (the layout puts the spacing only once around a fixed space).
constexpr int kBesideGap = 12 + 8;
constexpr int kUnderGap = 5;

}  // namespace

// Only the exact word "workflow" gets the first text; every other noun gets the second.
QString reviewExplanation(std::string_view noun) {
  if (noun == "workflow") {
    return QString::fromUtf8(
        "Check what each node does \u2014 especially scripts \u2014 before enabling it. "
        "It stays off until you approve it.");
  }
  return "Check the text and keyword before enabling it. It won't expand until you approve it.";
}

AgentReviewBanner::AgentReviewBanner(std::string_view noun, std::function<void()> onApprove, SymbolIcons& symbols,
                                     QWidget* parent)
    : QWidget(parent) {
  setObjectName("agentReviewBanner");
  row_ = new QHBoxLayout(this);
  row_->setContentsMargins(kInset);
  row_->setSpacing(spacing::wide);

  auto* sparkles = new SymbolView(symbols, "sparkles", 18, &SettingsTokens::fg, QSize(kIconFrame, kIconFrame));
  sparkles->setFixedColour(reviewOrange());
  row_->addWidget(sparkles, 0, Qt::AlignTop);

  column_ = new QVBoxLayout;
  column_->setSpacing(spacing::snug);
  title_ = new TokenLabel("Added by an AI agent", &SettingsTokens::fg, kitFont(textSize::body, QFont::DemiBold),
                          TokenLabel::Lines::wrapped);
  title_->setObjectName("bannerTitle");
  column_->addWidget(title_);
  explanation_ = new TokenLabel(reviewExplanation(noun), &SettingsTokens::fg2, kitFont(textSize::callout),
                                TokenLabel::Lines::wrapped);
  explanation_->setObjectName("bannerExplanation");
  column_->addWidget(explanation_);
  // Has no height while the button is beside the text; placeButton() opens it.
  underGap_ = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
  column_->addItem(underGap_);
  row_->addLayout(column_, 1);

  besideGap_ = new QSpacerItem(kBesideGap, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
  row_->addItem(besideGap_);
  approve_ = new ReviewApproveButton("Approve and Enable");
  approve_->setObjectName("approveAndEnableButton");
  QObject::connect(approve_, &QAbstractButton::clicked, this, [onApprove = std::move(onApprove)] { onApprove(); });
  row_->addWidget(approve_, 0, Qt::AlignTop);
}

// The narrowest width that still has the button beside the text: 14 + 22 + 12 + 180 + 20 + 12 + 14
// = 274 plus the button. With a button 150 wide, 424 keeps it beside and 423 moves it under. The
// two 12s stand for the row's spacing and must change along with it.
int AgentReviewBanner::besideWidth() const {
  return kInset.left() + kIconFrame + 12 + kTextBesideButton + kBesideGap + 12 + approve_->sizeHint().width() +
         kInset.right();
}

// As narrow as the button under the text allows.
QSize AgentReviewBanner::minimumSizeHint() const {
  // The wider of button and explanation decides, as they are stacked here; icon, spacing and
  // insets add 62. The call goes through QWidget, where minimumSizeHint() is public, and being
  // virtual it still reaches an override in TokenLabel.
  const int content =
      std::max(approve_->sizeHint().width(), static_cast<const QWidget*>(explanation_)->minimumSizeHint().width());
  return {kInset.left() + kIconFrame + 12 + content + kInset.right(), QWidget::minimumSizeHint().height()};
}

void AgentReviewBanner::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // width() is already the new width when the resize event arrives.
  placeButton(width() < besideWidth());
}

void AgentReviewBanner::placeButton(bool under) {
  // Most resizes do not cross the limit; stopping here keeps them from taking the layouts apart
  // and adding the button again.
  if (under == buttonUnder_) return;
  buttonUnder_ = under;
  if (under) {
    // The button leaves one layout before it joins the other, as a widget belongs to one at a
    // time. It remains the banner's child throughout, so its connection and state are kept.
    row_->removeWidget(approve_);
    // Closed so that the text gets the room the gap took beside it.
    besideGap_->changeSize(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    underGap_->changeSize(0, kUnderGap, QSizePolicy::Minimum, QSizePolicy::Fixed);
    column_->addWidget(approve_, 0, Qt::AlignLeft);
  } else {
    column_->removeWidget(approve_);
    underGap_->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    besideGap_->changeSize(kBesideGap, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Appended after besideGap_, which never left the row, so the order is again icon, text, gap,
    // button.
    row_->addWidget(approve_, 0, Qt::AlignTop);
  }
  // changeSize() does not tell the layout about the new size, so the cached geometry has to be
  // dropped here.
  row_->invalidate();
}

void AgentReviewBanner::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  fillRounded(painter, rect(), kRadius, reviewOrange(0.1));
  strokeInside(painter, rect(), kRadius, reviewOrange(0.35));
}

}  // namespace vesk
