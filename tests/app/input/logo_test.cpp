// The product logo and the tray glyph, checked pixel by pixel and written to the build
// folder's screenshots/ for a look.
#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>

#include <cmath>

#include "app/menu_bar_image.hpp"
#include "ui/vesk_logo_view.hpp"

namespace vesk {
namespace {

QString screenshotPath(const QString& name) {
  QDir dir(QStringLiteral(VESK_BUILD_DIR "/screenshots"));
  dir.mkpath(QStringLiteral("."));
  return dir.filePath(name);
}

bool insideCircle(double x, double y, double cx, double cy, double r) { return std::hypot(x - cx, y - cy) <= r; }

TEST(MenuBarImage, At15PointsIsSeventeenWideWithOnlyTheCircleAndTheBarInTheirOutlineDrawn) {
  QImage image = menuBarImage(15, Qt::black);
  ASSERT_EQ(image.size(), QSize(17, 15));
  EXPECT_EQ(image.text(QStringLiteral("Description")), "Vesk Launcher");
  EXPECT_TRUE(image.save(screenshotPath(QStringLiteral("menu-bar-glyph-15.png"))));

  // Design space -> pixels: (x - 20) * 0.3, (y - 25) * 0.3. Circle centre (41, 50) radius
  // 16; bar x 63..71, y 30..70; around both an outline of one pixel.
  const double k = 0.3;
  const double outline = 1;
  const double cx = (41 - 20) * k, cy = (50 - 25) * k, r = 16 * k;
  const QRectF bar((63 - 20) * k, (30 - 25) * k, 8 * k, 40 * k);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      double px = x + 0.5, py = y + 0.5;
      const double reach = outline + 0.75;
      bool nearGlyph =
          insideCircle(px, py, cx, cy, r + reach) || bar.adjusted(-reach, -reach, reach, reach).contains(px, py);
      int alpha = qAlpha(image.pixel(x, y));
      if (!nearGlyph) {
        EXPECT_EQ(alpha, 0) << "stray pixel at " << x << "," << y;
      }
      bool deepInside =
          insideCircle(px, py, cx, cy, r - 0.75) || bar.adjusted(0.75, 0.75, -0.75, -0.75).contains(px, py);
      if (deepInside) {
        EXPECT_EQ(alpha, 255) << "hole at " << x << "," << y;
      }
    }
  }
}

TEST(MenuBarImage, TheGlyphIsWhiteOnADarkPanelAndBlackOnALightOne) {
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(40, 40, 40));
  QPalette light;
  light.setColor(QPalette::Window, QColor(235, 235, 235));
  EXPECT_EQ(menuBarGlyphColor(dark), QColor(Qt::white));
  EXPECT_EQ(menuBarGlyphColor(light), QColor(Qt::black));
  QImage white = menuBarImage(30, menuBarGlyphColor(dark));
  EXPECT_EQ(white.size(), QSize(34, 30));
  EXPECT_EQ(white.pixelColor(12, 15), QColor(Qt::white));  // the circle's centre
  EXPECT_EQ(white.pixelColor(23, 15), QColor(Qt::black));  // in the two pixels of outline right of it
  EXPECT_EQ(menuBarImage(30, Qt::black).pixelColor(23, 15), QColor(Qt::white));
  EXPECT_TRUE(white.save(screenshotPath(QStringLiteral("menu-bar-glyph-30-white.png"))));
}

QImage renderLogo(qreal size, int canvas) {
  VeskLogoView view(size);
  view.resize(canvas, canvas);
  QImage image(canvas, canvas, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);  // no window background
  return image;
}

TEST(VeskLogoView, At80Point5TheCircleAndTheBarSitWhereTheDesignPutsThem) {
  VeskLogoView sized(80.5);
  EXPECT_EQ(sized.sizeHint(), QSize(81, 81));
  // A canvas of 161 points puts the logo's corner at (40.25, 40.25): shift everything by it.
  QImage image = renderLogo(80.5, 161);
  EXPECT_TRUE(image.save(screenshotPath(QStringLiteral("logo-80.5.png"))));
  const QPointF o(40.25, 40.25);
  auto at = [&](double x, double y) {
    return image.pixelColor(static_cast<int>(std::floor(o.x() + x)), static_cast<int>(std::floor(o.y() + y)));
  };
  const QColor background(16, 32, 74), circle(255, 216, 77), bar(255, 255, 255);

  EXPECT_EQ(at(31.25, 40.25), circle);      // circle centre: (15.25 + 16, 24.25 + 16)
  EXPECT_EQ(at(16.25, 40.25), circle);      // just inside its left edge at x 15.25
  EXPECT_EQ(at(13.75, 40.25), background);  // just outside it
  EXPECT_EQ(at(31.25, 25.25), circle);      // top edge at y 24.25
  EXPECT_EQ(at(31.25, 22.75), background);
  EXPECT_EQ(at(57.25, 40.25), bar);  // bar centre: (53.25 + 4, 20.25 + 20)
  EXPECT_EQ(at(54.25, 40.25), bar);  // its left edge at x 53.25
  EXPECT_EQ(at(51.75, 40.25), background);
  EXPECT_EQ(at(57.25, 21.25 + 4), bar);  // top at y 20.25
  EXPECT_EQ(at(57.25, 18.75), background);
  EXPECT_EQ(at(62.75, 40.25), background);  // right of the bar, 61.25
  EXPECT_EQ(at(40.25, 4.75).alpha(), 255);  // the square reaches the top edge...
  EXPECT_EQ(at(1.5, 1.5).alpha(), 0);       // ...but its corners are round
}

TEST(VeskLogoView, ASmallLogoKeepsAVisibleBorder) {
  // At 16 points the border would be 0.1 wide; it stays half a point, so the edge pixels
  // are lighter than the fill.
  QImage image = renderLogo(16, 16);
  EXPECT_TRUE(image.save(screenshotPath(QStringLiteral("logo-16.png"))));
  QColor edge = image.pixelColor(8, 0), fill = image.pixelColor(2, 8);
  EXPECT_EQ(fill, QColor(16, 32, 74));
  EXPECT_GT(edge.blue(), fill.blue());
}

}  // namespace
}  // namespace vesk
