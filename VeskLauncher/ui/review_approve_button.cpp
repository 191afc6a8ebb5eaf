/*
 * Measures and paints a button whose size follows its text and font; pressing changes only the
 * opacity. The insets in sizeHint and paintEvent have to agree, or the text loses room.
 */
#include "ui/review_approve_button.hpp"

#include <algorithm>

#include <QPainter>

#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/review_orange.hpp"

namespace vesk {

ReviewApproveButton::ReviewApproveButton(const QString& text, QWidget* parent) : QAbstractButton(parent) {
  setText(text);
  setFont(kitFont(textSize::body, QFont::DemiBold));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize ReviewApproveButton::sizeHint() const {
  const QSize text = fontMetrics().size(Qt::TextSingleLine, this->text());
  // A text 60 wide and 16 high gives 84 by 24: 12 on each side, and 22 raised to the least height.
  return {text.width() + 24, std::max(24, text.height() + 6)};
}

void ReviewApproveButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setOpacity(isDown() ? 0.75 : 1);
  fillRounded(painter, rect(), 6, reviewOrange());
  painter.setPen(Qt::white);
  painter.drawText(rect().adjusted(12, 0, -12, 0), Qt::AlignCenter | Qt::TextSingleLine, text());
}

}  // namespace vesk
