/*
 * Draws a theme miniature centred on a backdrop and keeps the finished picture for repeated
 * paints. fittedPreviewImage works out scale and origin, cuts out the backdrop under the panel and
 * passes it to the painter for the glass effects. The widget calls it from paintEvent only when
 * its cached image is empty or has another pixel ratio; setTheme and resizeEvent just empty the
 * cache.
 */
#include "settings/panes/appearance/preview/fitted_theme_preview.hpp"

#include <algorithm>
#include <cmath>

#include <QPainter>

#include "settings/panes/appearance/preview/preview_metrics.hpp"
#include "settings/panes/appearance/preview/preview_painter.hpp"
#include "settings/panes/appearance/preview/theme_backdrop.hpp"

namespace vesk {

QImage fittedPreviewImage(const Theme& theme, bool isDark, double inset, QSize size, double devicePixelRatio,
                          SymbolIcons& symbols) {
  QImage image = themeBackdrop(size, devicePixelRatio);
  const double ratio = image.devicePixelRatio();
  const PreviewSize natural = naturalSize(theme);
  const double scale = fittedScale(size.width(), size.height(), inset, natural);
  // Splits the leftover space evenly: a panel 900 wide at scale 0.5 in 600 points starts at (600 -
  // 450) / 2 = 75. At the minimum scale the panel can exceed the size, and the origin turns
  // negative.
  const QPointF origin((size.width() - natural.width * scale) / 2, (size.height() - natural.height * scale) / 2);
  // What lies under the panel's frame, in the image's pixels.
  // A hand-edited size far too large to draw must not overflow the rectangle's numbers.
  auto pixels = [ratio](double points) {
    return std::isfinite(points) ? static_cast<int>(std::clamp(std::round(points * ratio), -1e6, 1e6)) : 0;
  };
  const QRect under(pixels(origin.x()), pixels(origin.y()), pixels(natural.width * scale),
                    pixels(natural.height * scale));
  // Taken before the painter below draws on the image, so the panel and its shadow are not in it.
  const QImage behind = image.copy(under);
  QPainter painter(&image);
  paintThemePreview(painter, origin, PreviewPicture{theme, isDark, scale}, symbols, &behind);
  return image;
}

FittedThemePreview::FittedThemePreview(Theme theme, bool isDark, double inset, SymbolIcons& symbols, QWidget* parent)
    : QWidget(parent), theme_(std::move(theme)), isDark_(isDark), inset_(inset), symbols_(symbols) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void FittedThemePreview::setTheme(const Theme& theme, bool isDark) {
  // An equal theme and flag keep the cached picture, so repeated calls cost no redraw.
  if (theme == theme_ && isDark == isDark_) return;
  theme_ = theme;
  isDark_ = isDark;
  cached_ = QImage();
  update();
}

double FittedThemePreview::scale() const { return fittedScale(width(), height(), inset_, naturalSize(theme_)); }

void FittedThemePreview::resizeEvent(QResizeEvent* event) {
  cached_ = QImage();
  QWidget::resizeEvent(event);
}

void FittedThemePreview::paintEvent(QPaintEvent*) {
  const double ratio = devicePixelRatioF();
  // The ratio can change without a resize, as when the window moves to another screen, so it is
  // compared at each paint.
  if (cached_.isNull() || cached_.devicePixelRatio() != ratio)
    cached_ = fittedPreviewImage(theme_, isDark_, inset_, size(), ratio, symbols_);
  QPainter painter(this);
  painter.drawImage(QPointF(0, 0), cached_);
}

}  // namespace vesk
