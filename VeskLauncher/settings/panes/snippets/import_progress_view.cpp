/*
 * Shows an import's text in a label and paints the bar itself in space the layout leaves free.
 * setImporting() stores the percentage and asks for a repaint, and paintEvent() turns it into a
 * width.
 */
#include "settings/panes/snippets/import_progress_view.hpp"

#include <algorithm>

#include <QPainter>
#include <QVBoxLayout>

#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/settings_tokens.hpp"
#include "ui/token_label.hpp"

namespace vesk {
namespace {

constexpr int kBarHeight = 4;

}  // namespace

ImportProgressView::ImportProgressView(QWidget* parent) : QWidget(parent) {
  setObjectName("importProgress");
  auto* column = new QVBoxLayout(this);
  // The bottom margin of 14 holds 6 pixels below the bar, the bar's 4 and a gap of 4 under the
  // label.
  column->setContentsMargins(8, 6, 8, 6 + kBarHeight + 4);
  label_ = new TokenLabel(QString(), &SettingsTokens::fg2, kitFont(textSize::caption), TokenLabel::Lines::one, this);
  label_->setElideMode(Qt::ElideMiddle);  // the percentage at the end stays readable
  column->addWidget(label_);
  setVisible(false);
}

void ImportProgressView::setImporting(const std::optional<ImportingFiles>& importing) {
  setVisible(importing.has_value());
  // The last text and percentage stay in place, unseen, until the next import.
  if (!importing) return;
  label_->setText(QString::fromStdString(importingText(*importing)));
  // Clamped so that the fill cannot outgrow the track.
  percent_ = std::clamp(importing->percent, 0, 100);
  update();
}

QString ImportProgressView::text() const { return label_->text(); }

void ImportProgressView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const SettingsTokens& tokens = tokensOf(this);
  const QRectF track(8, height() - 6 - kBarHeight, width() - 16, kBarHeight);
  fillRounded(painter, track, kBarHeight / 2.0, tokens.ctl);
  if (percent_ > 0) {
    QRectF done = track;
    // At least as wide as it is high, to keep its round ends: on a 178-pixel track 1% would be
    // 1.78 pixels and becomes 4.
    done.setWidth(std::max<double>(kBarHeight, track.width() * percent_ / 100.0));
    fillRounded(painter, done, kBarHeight / 2.0, tokens.acc);
  }
}

}  // namespace vesk
