#pragma once
// The logo's glyph for the tray: the circle and the bar alone, in white on a dark panel and
// black on a light one, inside an outline of the opposite lightness: the palette need not
// match the tray behind the icon, and the outline keeps the glyph readable on either.
// Main thread only (painting).
#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPalette>

namespace vesk {

// An image `height` pixels high and 56/50 of that wide, rounded up, holding the glyph in
// `color` with an outline of `height` / 15 pixels in white (for a dark `color`) or black, on
// a transparent ground; its "Description" text is "Vesk Launcher".
QImage menuBarImage(qreal height, const QColor& color);

// White when the palette's window colour is dark, else black.
QColor menuBarGlyphColor(const QPalette& palette);

// The tray icon: the glyph in the palette's colour at the heights trays ask for (15, 22
// and 30 pixels).
QIcon trayIcon(const QPalette& palette);

}  // namespace vesk
