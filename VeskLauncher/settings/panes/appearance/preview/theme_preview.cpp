/*
 * Shows one miniature as a fixed-size widget. The picture held here determines both the widget's
 * size and what is painted, so a new picture has to update the size and request a repaint
 * together.
 */
#include "settings/panes/appearance/preview/theme_preview.hpp"

#include <cmath>

#include <QPainter>

#include "settings/panes/appearance/preview/preview_metrics.hpp"

namespace vesk {

namespace {

// Rounds to whole points, 12.5 to 13; negative, infinite and NaN values become 0, because
// converting those last two to int would be undefined.
int points(double value) { return std::isfinite(value) && value > 0 ? static_cast<int>(std::lround(value)) : 0; }

}  // namespace

ThemePreview::ThemePreview(PreviewPicture picture, SymbolIcons& symbols, QWidget* parent)
    : QWidget(parent), picture_(std::move(picture)), symbols_(symbols) {
  // Clicks go to the widget underneath, so a parent can treat the miniature as part of itself.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setFixedSize(sizeHint());
}

void ThemePreview::setPicture(PreviewPicture picture) {
  // An equal picture costs neither a relayout nor a repaint. A field added to PreviewPicture that
  // affects the drawing must be compared here too, or its changes will not show.
  if (picture.theme == picture_.theme && picture.isDark == picture_.isDark && picture.scale == picture_.scale) return;
  picture_ = std::move(picture);
  // The size hint reads picture_, so this has to follow the assignment.
  setFixedSize(sizeHint());
  update();
}

QSize ThemePreview::sizeHint() const {
  const PreviewSize natural = naturalSize(picture_.theme);
  return {points(natural.width * picture_.scale), points(natural.height * picture_.scale)};
}

void ThemePreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintThemePreview(painter, QPointF(0, 0), picture_, symbols_);
}

}  // namespace vesk
