#pragma once
// The fonts of the theme miniature: the theme's font when it names one, else the system
// font, at a size in points that is never below 1. A name that no installed font has draws
// in the system font. Main thread only (needs the application's fonts).
#include <QFont>

#include "content/theme.hpp"

namespace vesk {

QFont previewFont(const Theme& theme, double size, QFont::Weight weight = QFont::Normal);

}  // namespace vesk
