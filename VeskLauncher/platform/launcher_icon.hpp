#pragma once
// A picture the launcher shows for a result, an action or a mode. Template pictures are
// monochrome masks that the view paints in a colour of its palette (symbols); the others
// keep their own colours (file and application icons, images). Main thread only.
#include <QColor>
#include <QImage>
#include <QRectF>

class QPainter;

namespace vesk {

struct LauncherIcon {
  QImage image;  // its devicePixelRatio gives the logical size
  bool isTemplate = false;

  // The logical size in points.
  QSizeF size() const;
  bool isNull() const { return image.isNull(); }

  // Draws the picture scaled up or down to fit `frame`, keeping its proportions, centred;
  // a template in `tint`.
  void paint(QPainter& painter, const QRectF& frame, const QColor& tint) const;
  // The same, stretched to fill `frame` exactly.
  void paintStretched(QPainter& painter, const QRectF& frame, const QColor& tint) const;

  bool operator==(const LauncherIcon& other) const {
    return isTemplate == other.isTemplate && image.cacheKey() == other.image.cacheKey();
  }
};

// The template's mask in one colour.
QImage tinted(const QImage& mask, const QColor& colour);

}  // namespace vesk
