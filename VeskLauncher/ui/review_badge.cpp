/*
 * Paints a symbol and a word on a faint rounded fill, at the size sizeHint works out from the
 * font. The fixed size policy makes that hint binding for layouts, so measuring and painting must
 * use the same inset, glyph and gap constants.
 */
#include "ui/review_badge.hpp"

#include <QPainter>

#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/review_orange.hpp"

namespace vesk {

namespace {

constexpr double kGlyph = 10;
constexpr int kGap = 3;
const QMargins kInset(6, 1, 6, 1);
const QString kText = "Review";

}  // namespace

ReviewBadge::ReviewBadge(SymbolIcons& symbols, QWidget* parent) : QWidget(parent), symbols_(symbols) {
  setObjectName("reviewBadge");
  setFont(kitFont(textSize::badge, QFont::DemiBold));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setToolTip("Added or changed by an AI agent. Review it, then approve to enable it.");
  setAccessibleName("Needs review");
}

QSize ReviewBadge::sizeHint() const {
  const QSize text = fontMetrics().size(Qt::TextSingleLine, kText);
  // A word 30 wide and 13 high gives 6 + 10 + 3 + 30 + 6 = 55 by 15; a font lower than the symbol
  // still leaves 10 for it.
  return {kInset.left() + int(kGlyph) + kGap + text.width() + kInset.right(),
          kInset.top() + std::max(text.height(), int(kGlyph)) + kInset.bottom()};
}

void ReviewBadge::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  fillRounded(painter, rect(), 5, reviewOrange(0.16));
  const QRect content = rect().marginsRemoved(kInset);
  paintSymbolCentred(painter, symbols_, "sparkles", kGlyph,
                     QRectF(content.left(), content.top(), kGlyph, content.height()), reviewOrange());
  painter.setPen(reviewOrange());
  // Moved right by 13, the symbol's width and the gap, to clear the symbol.
  painter.drawText(content.adjusted(int(kGlyph) + kGap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   kText);
}

}  // namespace vesk
