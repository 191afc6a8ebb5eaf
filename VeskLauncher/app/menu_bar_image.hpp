#pragma once
// The logo's one-colour glyph for the tray: the circle and the bar alone, in white on a
// dark panel and black on a light one. Main thread only (painting).
#include <QColor>
#include <QImage>
#include <QPalette>

namespace vesk {

// An image `height` pixels high and 56/50 of that wide, rounded up, holding the glyph in
// `color` on a transparent ground; its "Description" text is "Vesk Launcher".
QImage menuBarImage(qreal height, const QColor& color);

// White when the palette's window colour is dark, else black.
QColor menuBarGlyphColor(const QPalette& palette);

}  // namespace vesk
