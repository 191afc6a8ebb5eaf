/*
 * Stacks rows in a vertical layout and paints the card behind them, with the separators in the
 * gaps the layout leaves.
 */
#include "ui/settings_card.hpp"

#include <QPainter>
#include <QVBoxLayout>

#include "ui/kit_paint.hpp"
#include "ui/tokens_provider.hpp"

namespace vesk {

namespace {
constexpr double kRadius = 12;
}

SettingsCard::SettingsCard(QWidget* parent) : QWidget(parent) {
  setObjectName("settingsCard");
  rows_ = new QVBoxLayout(this);
  rows_->setContentsMargins(0, 0, 0, 0);
  // The gap between two shown rows is where their line goes.
  rows_->setSpacing(1);
}

void SettingsCard::addRow(QWidget* row) { rows_->addWidget(row); }

// Worked out from the rows' current geometry, so it is right only once the layout has run. With a
// first row 44 high, the second starts at 45 and its line lies at 44.
std::vector<QRectF> SettingsCard::separatorLines() const {
  std::vector<QRectF> lines;
  bool first = true;
  for (int i = 0; i < rows_->count(); ++i) {
    QWidget* row = rows_->itemAt(i)->widget();
    if (!row || row->isHidden()) continue;
    if (!first) lines.emplace_back(0, row->geometry().top() - 1, width(), 1);
    first = false;
  }
  return lines;
}

void SettingsCard::paintEvent(QPaintEvent*) {
  const SettingsTokens& t = tokensOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF shape = rect();
  fillRounded(painter, shape, kRadius, t.card);
  for (const QRectF& line : separatorLines()) painter.fillRect(line, t.sep);
  // Drawn last, so that the border covers the ends of the separators, which run the full width.
  strokeInside(painter, shape, kRadius, t.cardb);
}

}  // namespace vesk
