/*
 * Renders a theme's panel into an off-screen layer and puts it on the caller's painter with a
 * shadow beneath. The layer is painted in panel points under one scale: material first, then the
 * clipped content, then the border. The shadow is made from the finished layer's alpha, so it must
 * come after all of these. Layer and shadow are in device pixels and are converted back to the
 * caller's points when drawn.
 */
#include "settings/panes/appearance/preview/preview_painter.hpp"

#include <algorithm>
#include <cmath>

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include "settings/panes/appearance/preview/blur.hpp"
#include "settings/panes/appearance/preview/drop_shadow.hpp"
#include "settings/panes/appearance/preview/preview_content.hpp"
#include "settings/panes/appearance/preview/preview_metrics.hpp"
#include "ui/theme/launcher_style.hpp"

namespace vesk {

namespace {

// Larger pictures than this are not drawn: a hand-edited width of a million points.
constexpr double kMaximumPixels = 8192;

// How much each material blurs what lies behind it, in points of the panel.
double materialBlur(ThemeMaterial material) {
  switch (material) {
    case ThemeMaterial::liquidGlass: return 14;
    case ThemeMaterial::clearGlass: return 5;
    case ThemeMaterial::vibrancy: return 22;
    case ThemeMaterial::solid: return 0;
  }
  // Reached only by a value outside the enum, such as one cast from a number.
  return 0;
}

// The panel's background in `layer`'s pixels: the blurred backdrop for the translucent
// materials, then the tint, the blur's veil or the solid fill.
void paintMaterial(QPainter& painter, const QPainterPath& shape, const Theme& theme, const ThemePalette& palette,
                   bool darkMode, double pixelsPerPoint, const QImage* behind) {
  const ThemeColor& background = palette.background;
  // A solid panel returns before the backdrop is copied and blurred, which it would not use.
  if (theme.material == ThemeMaterial::solid) {
    painter.fillPath(shape, toQColor(background));
    return;
  }
  if (behind && !behind->isNull()) {
    QImage blurred = behind->copy();
    // The copy may carry the backdrop's pixel ratio. At 1, one of its pixels covers one pixel of
    // the layer.
    blurred.setDevicePixelRatio(1);
    // The blur shrinks with the miniature: 14 points at half a pixel per point give a sigma of
    // 3.5.
    blurImage(blurred, materialBlur(theme.material) * pixelsPerPoint / 2);
    painter.save();
    painter.setClipPath(shape);
    // The clip was set under the panel's scale and stays where it is; only the image is then drawn
    // in plain pixels.
    painter.resetTransform();
    painter.drawImage(QPointF(0, 0), blurred);
    painter.restore();
  }
  if (theme.material == ThemeMaterial::vibrancy) {
    // The thin blur material's own veil, light or dark, under the background layer.
    painter.fillPath(shape, darkMode ? QColor(0, 0, 0, 56) : QColor(255, 255, 255, 72));
    // The tint goes on top of the veil; the other order would wash out the theme's own colour.
    painter.fillPath(shape, toQColor(background));
  } else if (background.alpha > 0) {
    painter.fillPath(shape, toQColor(background));
  }
}

}  // namespace

void paintThemePreview(QPainter& painter, QPointF origin, const PreviewPicture& picture, SymbolIcons& symbols,
                       const QImage* behind) {
  const Theme& theme = picture.theme;
  const PreviewSize natural = naturalSize(theme);
  if (!(natural.width > 0) || !(natural.height > 0) || !(picture.scale > 0)) return;
  const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  const double pixelsPerPoint = picture.scale * ratio;
  const double pixelWidth = std::ceil(natural.width * pixelsPerPoint);
  const double pixelHeight = std::ceil(natural.height * pixelsPerPoint);
  // Also stops NaN and infinity, which could not be cast to int below.
  if (!(pixelWidth <= kMaximumPixels) || !(pixelHeight <= kMaximumPixels)) return;

  // `picture.isDark` describes the surroundings; the theme decides from it which appearance it
  // really has.
  const bool darkMode = theme.isDark(picture.isDark);
  const ThemePalette& palette = theme.palette(picture.isDark);
  QImage layer(std::max(1, static_cast<int>(pixelWidth)), std::max(1, static_cast<int>(pixelHeight)),
               QImage::Format_ARGB32_Premultiplied);
  layer.fill(Qt::transparent);
  {
    QPainter panel(&layer);
    panel.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    panel.scale(pixelsPerPoint, pixelsPerPoint);
    const QRectF frame(0, 0, natural.width, natural.height);
    // Half the shorter side is the roundest a corner can be; a negative stored radius becomes 0.
    const double radius = std::clamp(theme.cornerRadius, 0.0, std::min(natural.width, natural.height) / 2);
    QPainterPath shape;
    shape.addRoundedRect(frame, radius, radius);
    paintMaterial(panel, shape, theme, palette, darkMode, pixelsPerPoint, behind);
    // Set after the material, so the content is cut at the rounded corners.
    panel.setClipPath(shape);
    paintPreviewContent(panel, theme, palette, symbols);
    panel.setClipping(false);
    if (theme.borderWidth > 0) {
      // The pen is centred on its path, so moving the path in by half its width keeps the border
      // inside the frame. A border of 2 on a radius of 12 is drawn 1 point in with a radius of 11.
      const double half = theme.borderWidth / 2;
      const double inner = std::max(0.0, radius - half);
      panel.setPen(QPen(toQColor(palette.border), theme.borderWidth));
      panel.setBrush(Qt::NoBrush);
      panel.drawRoundedRect(frame.adjusted(half, half, -half, -half), inner, inner);
    }
  }

  const double shadowSigma = 18 * pixelsPerPoint / 2;
  // Room for three sigmas plus a pixel, so the blur fades out before the image ends.
  const int margin = static_cast<int>(std::ceil(shadowSigma * 3)) + 1;
  const QImage shadow = dropShadow(layer, QColor::fromRgbF(0, 0, 0, 0.22f), shadowSigma, margin);
  const double points = 1 / ratio;
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // Moves out by the margin and down by 10 panel points. At scale 0.5 and ratio 2 the margin is 28
  // pixels or 14 points, so the shadow image starts 14 left of and 9 above the origin.
  const QPointF shadowOrigin = origin + QPointF(-margin * points, 10 * picture.scale - margin * points);
  painter.drawImage(QRectF(shadowOrigin, QSizeF(shadow.width() * points, shadow.height() * points)), shadow);
  painter.drawImage(QRectF(origin, QSizeF(layer.width() * points, layer.height() * points)), layer);
  painter.restore();
}

}  // namespace vesk
