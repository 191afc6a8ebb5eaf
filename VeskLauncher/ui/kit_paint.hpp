#pragma once
// The shapes every kit widget paints: rounded fills and strokes that lie inside the shape's
// edge (inset by half their width), and the kit's fonts. Main thread only.
#include <string>

#include <QColor>
#include <QFont>
#include <QRectF>

class QPainter;

namespace vesk {

class SymbolIcons;

void fillRounded(QPainter& painter, const QRectF& shape, double radius, const QColor& colour);
// A border of `width` drawn entirely within `shape`.
void strokeInside(QPainter& painter, const QRectF& shape, double radius, const QColor& colour, double width = 0.5);
// A symbol `glyphSize` points high in the middle of `area`.
void paintSymbolCentred(QPainter& painter, SymbolIcons& symbols, const std::string& name, double glyphSize,
                        const QRectF& area, const QColor& colour);
// A minus or plus sign `length` points wide in the middle of `area`, its bars two device
// pixels thick and lying on the device's pixel grid, so that the sign stays sharp and at full
// colour at every scale where a thin symbol would smear into faint grey.
enum class Sign { minus, plus };
void paintSign(QPainter& painter, Sign sign, double length, const QRectF& area, const QColor& colour);
// The colour `amount` of the way from `from` to `to` (0 gives `from`, 1 gives `to`).
QColor mixedColour(const QColor& from, const QColor& to, double amount);
// The system font at `size` points.
QFont kitFont(double size, QFont::Weight weight = QFont::Normal);
// The fixed-pitch system font at `size` points.
QFont kitMonospacedFont(double size, QFont::Weight weight = QFont::Normal);

}  // namespace vesk
