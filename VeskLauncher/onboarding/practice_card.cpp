/*
 * Builds the practice field's card and paints its background. The constructor stacks the field's
 * row, a one-pixel spacer and the interpretation row, and paintEvent draws the fill, hairline and
 * border behind them. Painting reads the colours afresh each time, while the field holds a copy in
 * its palette that event() has to renew. Nothing here connects the field to the row: whoever owns
 * the card does that through the accessors.
 */
#include "onboarding/practice_card.hpp"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "onboarding/interpretation_row.hpp"
#include "ui/focus_ring.hpp"
#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/settings_tokens.hpp"
#include "ui/symbol_view.hpp"

namespace vesk {

namespace {
constexpr double kRadius = 14;
constexpr int kFieldRowHeight = 48;
}  // namespace

PracticeCard::PracticeCard(SymbolIcons& symbols, QWidget* parent) : QWidget(parent) {
  setObjectName("practiceCard");
  auto* stack = new QVBoxLayout(this);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(spacing::none);

  auto* fieldRow = new QWidget;
  fieldRow->setFixedHeight(kFieldRowHeight);
  auto* fieldLayout = new QHBoxLayout(fieldRow);
  fieldLayout->setContentsMargins(14, 0, 14, 0);
  fieldLayout->setSpacing(spacing::loose);
  fieldLayout->addWidget(new SymbolView(symbols, "magnifyingglass", 17, &SettingsTokens::fg3, QSize(20, 20)), 0,
                         Qt::AlignVCenter);
  field_ = new QLineEdit;
  field_->setObjectName("practiceField");
  field_->setFrame(false);
  field_->setFont(kitFont(textSize::title2));
  field_->setPlaceholderText("Type one of the examples below");
  field_->setAttribute(Qt::WA_MacShowFocusRect, false);
  setFocusRingBox(*this, kRadius);
  fieldLayout->addWidget(field_, 1, Qt::AlignVCenter);
  stack->addWidget(fieldRow);

  // The line is painted by the card; this keeps its place.
  separator_ = new QWidget;
  separator_->setFixedHeight(1);
  stack->addWidget(separator_);

  row_ = new InterpretationRow(symbols);
  stack->addWidget(row_);
  // Comes after field_ is made, because it writes to that widget's palette.
  applyFieldColours();
}

bool PracticeCard::event(QEvent* event) {
  // Polish arrives before the card is first shown, which renews the colours picked in the
  // constructor.
  if (event->type() == tokensChangeEvent() || event->type() == QEvent::Polish) applyFieldColours();
  return QWidget::event(event);
}

// Starts from the field's own palette, so roles not set here keep their values. The transparent
// base lets the card's fill show through.
void PracticeCard::applyFieldColours() {
  const SettingsTokens& t = tokensOf(this);
  QPalette palette = field_->palette();
  palette.setColor(QPalette::Base, Qt::transparent);
  palette.setColor(QPalette::Text, t.fg);
  palette.setColor(QPalette::PlaceholderText, t.fg3);
  palette.setColor(QPalette::Highlight, t.acc);
  palette.setColor(QPalette::HighlightedText, Qt::white);
  field_->setPalette(palette);
}

void PracticeCard::paintEvent(QPaintEvent*) {
  const SettingsTokens& t = tokensOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The fill goes first or it would cover the rest. The hairline spans the full width, so the
  // border is stroked last, over its ends.
  fillRounded(painter, rect(), kRadius, t.card);
  painter.fillRect(separator_->geometry(), t.sep);
  strokeInside(painter, rect(), kRadius, t.cardb);
}

}  // namespace vesk
