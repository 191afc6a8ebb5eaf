/*
 * Builds a fixed-height frame around one text field and paints the frame itself, reading the
 * tokens anew at each paint. The field sits in a layout, which keeps it inset from the sides as
 * the width changes.
 */
#include "settings/panes/appearance/editor/framed_field.hpp"

#include <QHBoxLayout>
#include <QPainter>

#include "ui/focus_ring.hpp"
#include "ui/kit_paint.hpp"
#include "ui/plain_text_field.hpp"
#include "ui/settings_tokens.hpp"

namespace vesk {

FramedField::FramedField(const QString& placeholder, const QFont& font, const QString& accessibleName, QWidget* parent)
    : QWidget(parent) {
  setFixedHeight(24);
  setFocusRingBox(*this, 6);
  // A layout built on this widget makes the field added below its child, so the frame deletes it.
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(8, 0, 8, 0);
  field_ = new PlainTextField(placeholder, font, &SettingsTokens::fg, accessibleName);
  row->addWidget(field_);
}

void FramedField::paintEvent(QPaintEvent*) {
  const SettingsTokens& t = tokensOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  fillRounded(painter, QRectF(rect()), 6, t.ctl);
  strokeInside(painter, QRectF(rect()), 6, t.ctlb);
}

}  // namespace vesk
