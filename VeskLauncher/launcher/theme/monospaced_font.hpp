#pragma once
// The font of text that must line up in columns (keywords, URLs, scripts): the system's
// fixed-width font, asking for a monospace face. Where the configured fixed font resolves
// to a proportional face, fontconfig's "monospace" is used instead. Main thread only.
#include <optional>

#include <QFont>

namespace vesk {

// At `size` points (as systemFont() counts them), or at the font's own size without one.
QFont monospacedFont(std::optional<double> size = std::nullopt, QFont::Weight weight = QFont::Normal);

}  // namespace vesk
