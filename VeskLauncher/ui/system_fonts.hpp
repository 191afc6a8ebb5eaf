#pragma once
// The system's fonts at the application's sizes: the general font that the kit and the
// launcher's key caps use, and the fixed-width font of text that must line up in columns
// (keywords, URLs, scripts). Sizes are in points that are device-independent pixels: a
// 14.5-point title is 14.5 pixels high on a normal screen, whatever the screen's dots per
// inch. Main thread only (the screen's resolution needs a QGuiApplication).
#include <optional>

#include <QFont>

namespace vesk {

// Gives `font` the height of `size` such points on the primary screen.
void setFontSize(QFont& font, double size);

// The system font at `size` points and `weight`: key caps and symbols use it whatever the
// theme names.
QFont systemFont(double size, QFont::Weight weight = QFont::Normal);

// The fixed-width system font, asking for a monospace face. Where the configured fixed font
// resolves to a proportional face, fontconfig's "monospace" is used instead. At `size`
// points (as systemFont() counts them), or at the font's own size without one.
QFont monospacedFont(std::optional<double> size = std::nullopt, QFont::Weight weight = QFont::Normal);

}  // namespace vesk
