/*
 * Sizes and paints a single line of text on a rounded fill. The size hint, the cut width and the
 * paint all count the same inset, so a label at its hint has room for its whole text. Pill and
 * NavBadge only choose the font, inset, radius and object name.
 */
#include "ui/tag_label.hpp"

#include <algorithm>

#include <QPainter>

#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/settings_tokens.hpp"

namespace vesk {

TagLabel::TagLabel(const QString& text, const QFont& font, QMargins inset, double radius, QWidget* parent)
    : QWidget(parent), text_(text), inset_(inset), radius_(radius) {
  setFont(font);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TagLabel::setText(const QString& text) {
  text_ = text;
  // The fixed size policy ties the width to sizeHint(), so a layout has to be told that the hint
  // changed.
  updateGeometry();
  update();
}

QSize TagLabel::sizeHint() const {
  const QSize text = fontMetrics().size(Qt::TextSingleLine, text_);
  return {text.width() + inset_.left() + inset_.right(), text.height() + inset_.top() + inset_.bottom()};
}

int TagLabel::cutWidth(int characters) const {
  const int cut = fontMetrics().horizontalAdvance(text_.left(characters) + QString::fromUtf8("\u2026"));
  // In a Pill, a cut text of 40 pixels gives 40 + 7 + 7 = 54, but a whole label of 50 wins.
  return std::min(sizeHint().width(), cut + inset_.left() + inset_.right());
}

void TagLabel::paintEvent(QPaintEvent*) {
  const SettingsTokens& t = tokensOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  fillRounded(painter, rect(), radius_, t.accs);
  painter.setPen(t.acc);
  const QRect content = rect().marginsRemoved(inset_);
  painter.drawText(content, Qt::AlignCenter | Qt::TextSingleLine,
                   fontMetrics().elidedText(text_, Qt::ElideRight, content.width()));
}

Pill::Pill(const QString& text, bool monospaced, QWidget* parent)
    : TagLabel(text, monospaced ? kitMonospacedFont(textSize::callout) : kitFont(textSize::callout),
               QMargins(7, 2, 7, 2), 6, parent) {
  setObjectName("pill");
}

NavBadge::NavBadge(const QString& text, QWidget* parent)
    : TagLabel(text, kitFont(textSize::badge, QFont::DemiBold), QMargins(6, 1, 6, 1), 5, parent) {
  setObjectName("navBadge");
}

}  // namespace vesk
