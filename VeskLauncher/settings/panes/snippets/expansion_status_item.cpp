/*
 * Paints a status as a symbol followed by its text, both in one colour. setStatus() stores the
 * status and brings the accessible name, tooltip, size and pixels up to date, while the colour is
 * worked out from the kind at each paint. sizeHint() and paintEvent() share the same measurements
 * and have to change together.
 */
#include "settings/panes/snippets/expansion_status_item.hpp"

#include <QPainter>

#include "platform/input_trust.hpp"
#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/settings_tokens.hpp"

namespace vesk {

namespace {
constexpr double kGlyph = 12;
constexpr int kGap = 5;
}  // namespace

ExpansionStatusItem::ExpansionStatusItem(SymbolIcons& symbols, QWidget* parent) : QWidget(parent), symbols_(symbols) {
  setObjectName("expansionStatus");
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFont(kitFont(textSize::callout));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ExpansionStatusItem::setStatus(const ExpansionStatus& status) {
  // Stored first, because text() below reads status_.
  status_ = status;
  const bool needsSession = status.kind == ExpansionStatus::Kind::needsPermission;
  setAccessibleName(text());
  if (!status.toolTip.empty()) {
    setToolTip(QString::fromStdString(status.toolTip));
  } else {
    setToolTip(needsSession ? QString::fromUtf8(kNeedsX11Session.data(), kNeedsX11Session.size()) : QString());
  }
  // The size policy is fixed, so the layout has to learn of a new text width; update() alone would
  // repaint at the old size.
  updateGeometry();
  update();
}

QColor ExpansionStatusItem::shownColour() const {
  switch (status_.kind) {
    case ExpansionStatus::Kind::needsPermission: return SettingsTokens::warning();
    case ExpansionStatus::Kind::expanding:
    case ExpansionStatus::Kind::ready: return SettingsTokens::granted();
    case ExpansionStatus::Kind::off: break;
  }
  return tokensOf(this).fg3;
}

QSize ExpansionStatusItem::sizeHint() const {
  // The fixed parts are 12 + 2 + 5 + 2 = 21 pixels, so a text 100 pixels wide asks for 121.
  return {static_cast<int>(kGlyph) + 2 + kGap + fontMetrics().horizontalAdvance(text()) + 2,
          std::max(fontMetrics().height(), 16)};
}

void ExpansionStatusItem::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor colour = shownColour();
  const QRectF glyph(0, 0, kGlyph + 2, height());
  paintSymbolCentred(painter, symbols_, status_.symbol, kGlyph, glyph, colour);
  painter.setPen(colour);
  painter.setFont(font());
  // The text starts at 14 + 5 = 19, which leaves the hint's last 2 pixels as slack against
  // clipping.
  painter.drawText(QRectF(glyph.right() + kGap, 0, width() - glyph.right() - kGap, height()),
                   Qt::AlignVCenter | Qt::AlignLeft, text());
}

}  // namespace vesk
