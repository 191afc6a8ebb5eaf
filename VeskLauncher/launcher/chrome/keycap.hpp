#pragma once
// A key drawn as a small cap ("Ctrl+K") in the footer's hints: system font, a soft rounded
// plate. Main thread only.
#include <QRectF>
#include <QString>

#include "ui/theme/launcher_style.hpp"

class QPainter;

namespace vesk {

// The text with 5 points either side, at least 18 x 18.
QSizeF keycapSize(const QString& text);
void paintKeycap(QPainter& painter, const QRectF& frame, const QString& text, const LauncherStyle& style);

}  // namespace vesk
