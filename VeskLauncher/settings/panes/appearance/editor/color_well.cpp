/*
 * Paints a framed swatch and turns each click into one call of the picker. The same getter
 * supplies the picker's starting colour and the fill at every paint, so no colour is cached here
 * and a change made elsewhere shows only after a repaint.
 */
#include "settings/panes/appearance/editor/color_well.hpp"

#include <QPainter>
#include <QPainterPath>

#include "platform/color_picker.hpp"
#include "ui/focus_ring.hpp"
#include "ui/kit_paint.hpp"
#include "ui/settings_tokens.hpp"

namespace vesk {

ColorWell::ColorWell(ColorPicker& picker, std::string title, std::function<QColor()> colour, QWidget* parent)
    : QAbstractButton(parent), picker_(picker), title_(std::move(title)), colour_(std::move(colour)) {
  setFixedSize(kSize);
  setFocusRingRadius(*this, 5);
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(QString::fromStdString(title_));
  connect(this, &QAbstractButton::clicked, this, [this] { pick(); });
}

void ColorWell::pick() {
  const std::optional<QColor> picked = picker_.choose(shownColour(), title_);
  // An empty result leaves the colour alone, and a well without a callback drops the pick.
  if (picked && onPick) onPick(*picked);
}

void ColorWell::paintEvent(QPaintEvent*) {
  const SettingsTokens& t = tokensOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF frame = QRectF(rect());
  fillRounded(painter, frame, 5, t.ctl);
  const QRectF swatch = frame.adjusted(3, 3, -3, -3);
  QPainterPath shape;
  shape.addRoundedRect(swatch, 3, 3);
  painter.save();
  painter.setClipPath(shape);
  // A checkerboard under the colour shows how transparent it is.
  painter.fillRect(swatch, Qt::white);
  const double cell = 4;
  for (double y = swatch.top(); y < swatch.bottom(); y += cell) {
    for (double x = swatch.left(); x < swatch.right(); x += cell) {
      // Column plus row decides the shade: the second cell of the top row has sum 1 and is grey,
      // the one below it has sum 2 and stays white. The 32 by 14 swatch takes 8 columns and 4
      // rows, the last row half cut off by the clip.
      if (static_cast<int>((x - swatch.left()) / cell + (y - swatch.top()) / cell) % 2 == 1) {
        painter.fillRect(QRectF(x, y, cell, cell), QColor(204, 204, 204));
      }
    }
  }
  painter.fillRect(swatch, shownColour());
  painter.restore();
  strokeInside(painter, swatch, 3, QColor::fromRgbF(0, 0, 0, 0.18f));
  strokeInside(painter, frame, 5, t.ctlb);
}

}  // namespace vesk
