/*
 * Arranges a step in a three-column grid of badge, texts and control, and paints the rounded card
 * behind them. The constructor fills row 0; addBelow appends further rows. State changes are
 * passed on to the children: setDetail to the label, setDone to the badge, which repaints itself.
 */
#include "onboarding/step_card.hpp"

#include <QGridLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "onboarding/step_badge.hpp"
#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/settings_tokens.hpp"
#include "ui/token_label.hpp"

namespace vesk {

namespace {
constexpr double kRadius = 12;
}

StepCard::StepCard(SymbolIcons& symbols, int number, const QString& title, const QString& detail, QWidget* trailing,
                   QWidget* parent)
    : QWidget(parent), trailing_(trailing) {
  setObjectName("stepCard");
  // Badge, texts and control in the first row; what the step offers besides under the texts,
  // reaching under the control.
  grid_ = new QGridLayout(this);
  grid_->setContentsMargins(14, 12, 14, 12);
  grid_->setHorizontalSpacing(spacing::wide);
  // Rows touch each other, so a gap above something added below has to come from that widget.
  grid_->setVerticalSpacing(0);
  // Only the texts' column takes spare width, which holds the control at the right edge.
  grid_->setColumnStretch(1, 1);

  badge_ = new StepBadge(symbols, number);
  grid_->addWidget(badge_, 0, 0, Qt::AlignVCenter);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(spacing::tight);
  title_ = new TokenLabel(title, &SettingsTokens::fg, kitFont(textSize::body, QFont::DemiBold), TokenLabel::Lines::one);
  title_->setObjectName("stepTitle");
  texts->addWidget(title_);
  detail_ = new TokenLabel(detail, &SettingsTokens::fg2, kitFont(textSize::callout), TokenLabel::Lines::wrapped);
  detail_->setObjectName("stepDetail");
  texts->addWidget(detail_);
  grid_->addLayout(texts, 0, 1);

  grid_->addWidget(trailing_, 0, 2, Qt::AlignVCenter);
}

void StepCard::setDetail(const QString& detail) { detail_->setText(detail); }

// rowCount() is the first unused row: 1 for the first widget added, 2 for the next. It spans
// columns 1 and 2, leaving the badge's column free.
void StepCard::addBelow(QWidget* widget) { grid_->addWidget(widget, grid_->rowCount(), 1, 1, 2); }

void StepCard::setDone(bool done) { badge_->setDone(done); }

void StepCard::paintEvent(QPaintEvent*) {
  const SettingsTokens& t = tokensOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Filled first, since the fill would otherwise cover the border.
  fillRounded(painter, rect(), kRadius, t.card);
  strokeInside(painter, rect(), kRadius, t.cardb);
}

}  // namespace vesk
