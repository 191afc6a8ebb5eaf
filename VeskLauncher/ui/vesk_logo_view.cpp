/*
 * Draws the logo as plain shapes whose places are given in design units and scaled to the size
 * asked for. The widget and the icon both go through paintVeskLogo, the widget with an origin that
 * centres the logo and the icon once for each pixmap size, so a change to a shape there reaches
 * both.
 */
#include "ui/vesk_logo_view.hpp"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace vesk {

namespace {

constexpr qreal logoUnits = 80.5;  // the design square; positions below are in its units

}  // namespace

void paintVeskLogo(QPainter& painter, QPointF origin, qreal size) {
  const qreal s = size / logoUnits;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(origin);

  // The background, with its thin light border drawn just inside the edge.
  QRectF square(0, 0, size, size);
  QPainterPath background;
  background.addRoundedRect(square, 18 * s, 18 * s);
  painter.fillPath(background, QColor(16, 32, 74));
  // Half a design unit, but never under 0.5: at size 16 the scale is about 0.2 and the border
  // would shrink to 0.1.
  qreal border = std::max(0.5 * s, 0.5);
  QPen pen(QColor(255, 255, 255, static_cast<int>(std::lround(0.12 * 255))), border, Qt::SolidLine, Qt::FlatCap,
           Qt::MiterJoin);
  pen.setMiterLimit(10);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  // A stroke straddles its path, so the rectangle and its radius shrink by half the border to keep
  // the whole stroke inside the square.
  QRectF inner = square.adjusted(border / 2, border / 2, -border / 2, -border / 2);
  painter.drawRoundedRect(inner, 18 * s - border / 2, 18 * s - border / 2);

  // The circle and the bar, both centred on the square's horizontal midline.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 216, 77));
  painter.drawEllipse(QRectF(15.25 * s, 24.25 * s, 32 * s, 32 * s));
  painter.setBrush(QColor(255, 255, 255));
  painter.drawRoundedRect(QRectF(53.25 * s, 20.25 * s, 8 * s, 40 * s), 4 * s, 4 * s);
  painter.restore();
}

VeskLogoView::VeskLogoView(qreal size, QWidget* parent) : QWidget(parent), size_(size) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setMinimumSize(sizeHint());
}

QSize VeskLogoView::sizeHint() const {
  // Rounded up so that a fractional size is not clipped: 20.5 asks for 21.
  int side = static_cast<int>(std::ceil(size_));
  return QSize(side, side);
}

void VeskLogoView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QPointF origin((width() - size_) / 2, (height() - size_) / 2);
  paintVeskLogo(painter, origin, size_);
}

QIcon veskLogoIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128}) {
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    paintVeskLogo(painter, QPointF(0, 0), size);
    // Painting has to end before the pixmap is handed to the icon.
    painter.end();
    icon.addPixmap(picture);
  }
  return icon;
}

}  // namespace vesk
