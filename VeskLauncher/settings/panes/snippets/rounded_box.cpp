/*
 * Paints a rounded fill behind a row of children, with an optional border. The colours are kept as
 * pointers to members of SettingsTokens and looked up at each paint, so the box follows whatever
 * tokens are in force when it is drawn.
 */
#include "settings/panes/snippets/rounded_box.hpp"

#include <QPainter>

#include "ui/focus_ring.hpp"
#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/settings_tokens.hpp"

namespace vesk {

RoundedBox::RoundedBox(Colour fill, Colour border, double radius, QMargins insets, QWidget* parent)
    : QWidget(parent), fill_(fill), border_(border), radius_(radius) {
  row_ = new QHBoxLayout(this);
  row_->setContentsMargins(insets);
  row_->setSpacing(spacing::none);
  setFocusRingBox(*this, radius);
}

void RoundedBox::paintEvent(QPaintEvent*) {
  const SettingsTokens& t = tokensOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The fill goes first so that the border lies on top of it.
  fillRounded(painter, QRectF(rect()), radius_, t.*fill_);
  if (border_) strokeInside(painter, QRectF(rect()), radius_, t.*border_);
}

RoundedBox* fieldBox(QWidget* content, std::optional<int> width) {
  auto* box = new RoundedBox(&SettingsTokens::ctl, &SettingsTokens::ctlb, 7, QMargins(9, 0, 9, 0));
  box->setFixedHeight(28);
  if (width) box->setFixedWidth(*width);
  // Stretch 1 gives the content the whole width within the insets: a box 180 wide leaves 180 - 9 -
  // 9 = 162.
  box->row()->addWidget(content, 1, Qt::AlignVCenter);
  return box;
}

}  // namespace vesk
