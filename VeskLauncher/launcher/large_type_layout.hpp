#pragma once
// The size of the large-type panel and its type for a text on a screen: the largest size
// from 120 down in steps of 8 (16 at the least) at which the wrapped text fits 70 % of the
// screen's height and the width limit. Pure; any thread.
#include <functional>

#include <QFont>
#include <QRect>
#include <QSizeF>
#include <QString>

namespace vesk {

struct LargeTypeLayout {
  int fontSize = 0;  // in the desktop's logical pixels, the unit the panel is measured in
  QRect panel;       // in screen coordinates
  bool operator==(const LargeTypeLayout&) const = default;
};

// Measures a text at a type size, wrapped at a width; the result may be wider than the
// width where one word is.
using TextMeasure = std::function<QSizeF(const QString& text, int fontSize, double widthLimit)>;

// `visible` is the screen without panels and docks, `full` the whole screen.
LargeTypeLayout largeTypeLayout(const QString& text, const QRect& visible, const QRect& full,
                                const TextMeasure& measure);

// The semibold system font in which large type is measured and drawn.
QFont largeTypeFont(int fontSize);
// Measures with that font's metrics, word-wrapped and centred.
QSizeF measureLargeType(const QString& text, int fontSize, double widthLimit);

}  // namespace vesk
