/*
 * Paints one DetailHero: first a translucent plate over the box, then the branch for the kind the
 * variant holds. Pictures are fitted and centred, with a shadow built by scaling an image down and
 * up; texts are wrapped or shrunk to the room they have. The painter's state is saved at the start
 * and restored at the end, so clips set by a branch do not reach the caller.
 */
#include "launcher/chrome/hero_painter.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include "launcher/chrome/symbol_glyph.hpp"
#include "launcher/paint/text_line.hpp"
#include "ui/system_fonts.hpp"
#include "ui/text_lines.hpp"

namespace vesk {

namespace {

constexpr double kValueSize = 56;
constexpr double kMinimumValueScale = 0.4;

QFont valueFont(const LauncherStyle& style, double size) {
  QFont font = style.font(size, QFont::DemiBold);
  // The tightening scales with the size, -1.7 at 56 points and -0.85 at 28, so a shrunken value
  // keeps its proportions.
  font.setLetterSpacing(QFont::AbsoluteSpacing, -1.7 * size / kValueSize);
  return font;
}

// A blurred silhouette of the picture, drawn under it: the silhouette on a transparent
// margin is shrunk and enlarged again, which spreads its edges over about `blur` points.
void paintShadow(QPainter& painter, const LauncherIcon& icon, const QRectF& frame, double opacity, double blur,
                 double offset) {
  if (icon.isNull() || frame.isEmpty()) return;
  // A margin of twice the blur leaves the spread edges room to fade before the canvas ends.
  const double margin = blur * 2;
  QImage canvas(QSizeF(frame.width() + 2 * margin, frame.height() + 2 * margin).toSize(),
                QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::transparent);
  {
    // The inner scope ends this painter before the canvas is read for scaling.
    QPainter silhouette(&canvas);
    silhouette.setRenderHint(QPainter::SmoothPixmapTransform);
    silhouette.drawImage(QRectF(margin, margin, frame.width(), frame.height()), tinted(icon.image, QColor(0, 0, 0)));
  }
  // For the tile, blur 9 gives a canvas of 96 + 36 = 132 and a divisor of 4.5, so the small copy
  // is 29 pixels wide. The divisor never drops below 1, so this step cannot enlarge, and a side
  // never drops below 1 pixel, since an image scaled to an empty size is null.
  const QSize small((canvas.size() / std::max(1.0, blur / 2)).expandedTo(QSize(1, 1)));
  const QImage blurred = canvas.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .scaled(canvas.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  painter.save();
  painter.setOpacity(opacity);
  // The offset is added to top and bottom alike, so the shadow moves down without growing: with
  // margin 18 and offset 6 it reaches 12 above the frame and 24 below.
  painter.drawImage(frame.adjusted(-margin, -margin + offset, margin, margin + offset), blurred);
  painter.restore();
}

QRectF centred(const QSizeF& size, const QRectF& box) {
  QRectF frame(QPointF(), size);
  frame.moveCenter(box.center());
  return frame;
}

void paintWrapped(QPainter& painter, const QString& text, const QFont& font, double extraLeading, const QColor& colour,
                  const QRectF& frame) {
  QTextLayout layout(withLineSeparators(text), font);
  QTextOption option;
  // Breaks between words where possible, but a long run without spaces, such as a path, is split
  // rather than running out of the frame.
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  double y = 0;
  // Stops once a line would start below the frame, so a long text costs only its visible lines.
  // With a height of 100 and 27 per line, lines start at 0, 27, 54 and 81; the clip cuts whatever
  // hangs over.
  while (y < frame.height()) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(frame.width());
    line.setPosition(QPointF(0, y));
    y += line.height() + extraLeading;
  }
  layout.endLayout();
  painter.save();
  // This replaces the rounded card clip that paintHero set; the inset frame lies within the card,
  // and restore brings the old clip back.
  painter.setClipRect(frame);
  painter.setPen(colour);
  layout.draw(&painter, frame.topLeft());
  painter.restore();
}

}  // namespace

// Tries sizes one point apart, 56, 55 and so on to 23 and then the floor of 22.4, measuring each
// with valueFont so that the letter spacing counts. A text still too wide at the floor gets the
// floor anyway, and paintHero elides it.
double calculationValueSize(const QString& value, const LauncherStyle& style, double width) {
  double size = kValueSize;
  const double smallest = kValueSize * kMinimumValueScale;
  while (size > smallest && textWidth(value, valueFont(style, size)) > width) size = std::max(smallest, size - 1);
  return size;
}

void paintHero(QPainter& painter, const DetailHero& hero, const QRectF& box, const LauncherStyle& style,
               IconProvider& icons) {
  // layoutDetail yields an empty box when the text leaves no height for the hero.
  if (box.isEmpty()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath plate;
  plate.addRoundedRect(box, 18, 18);
  painter.fillPath(plate, QColor::fromRgbF(1, 1, 1, style.isDark ? 0.06f : 0.5f));
  const QColor title = toQColor(style.palette.title);
  const QColor subtitle = toQColor(style.palette.subtitle);

  // The branches must cover the kinds in DetailHero by hand: a kind added there without a branch
  // here compiles and shows only the plate.
  if (const auto* tile = std::get_if<hero::Tile>(&hero)) {
    const QRectF frame = centred(QSizeF(96, 96), box);
    paintShadow(painter, tile->icon, frame, 0.2, 9, 6);
    tile->icon.paintStretched(painter, frame, subtitle);
  } else if (const auto* picture = std::get_if<hero::Picture>(&hero)) {
    // Keeps 20 points free on each side of the plate. In a large box a 400 x 300 picture becomes
    // 220 x 165, limited by the width; a 50 x 50 one is enlarged to 170 x 170.
    const QSizeF room(std::min(220.0, box.width() - 40), std::min(170.0, box.height() - 40));
    const QRectF frame = centred(picture->icon.size().scaled(room, Qt::KeepAspectRatio), box);
    paintShadow(painter, picture->icon, frame, 0.12, 6, 3);
    picture->icon.paintStretched(painter, frame, subtitle);
  } else if (const auto* image = std::get_if<hero::Image>(&hero)) {
    const QSizeF room(std::min(300.0, box.width() - 40), std::min(180.0, box.height() - 40));
    const QRectF frame = centred(image->icon.size().scaled(room, Qt::KeepAspectRatio), box);
    QPainterPath clip;
    clip.addRoundedRect(frame, 8, 8);
    // Rounds the picture's corners; the clip stays in force until the restore at the end.
    painter.setClipPath(clip);
    image->icon.paintStretched(painter, frame, subtitle);
  } else if (const auto* text = std::get_if<hero::Text>(&hero)) {
    const QRectF card = box.adjusted(18, 18, -18, -18);
    QPainterPath shape;
    shape.addRoundedRect(card, 12, 12);
    painter.fillPath(shape, QColor::fromRgbF(1, 1, 1, style.isDark ? 0.08f : 0.75f));
    painter.setClipPath(shape);
    QFont font = text->monospaced ? monospacedFont() : style.font(15);
    // The monospaced font takes over the point size of the system font at 13.5.
    if (text->monospaced) font.setPointSizeF(systemFont(13.5).pointSizeF());
    paintWrapped(painter, QString::fromStdString(text->text), font, text->monospaced ? 4 : 7, title,
                 card.adjusted(16, 16, -16, -16));
  } else if (const auto* calculation = std::get_if<hero::Calculation>(&hero)) {
    const QRectF column = box.adjusted(24, 0, -24, 0);
    const QString value = QString::fromStdString(calculation->value);
    const QFont expressionFont = style.font(16);
    const QFont resultFont = valueFont(style, calculationValueSize(value, style, column.width()));
    const double expressionHeight = QFontMetricsF(expressionFont).height();
    const double valueHeight = QFontMetricsF(resultFont).height();
    // Centres both lines as one block: heights of 20 and 60 with the gap of 6 make 86, so the
    // block starts 43 above the centre.
    const double top = column.center().y() - (expressionHeight + 6 + valueHeight) / 2;
    drawTextLine(painter, QString::fromStdString(calculation->expression), expressionFont, subtitle,
                 QRectF(column.left(), top, column.width(), expressionHeight), Qt::ElideRight, Qt::AlignHCenter);
    drawTextLine(painter, value, resultFont, title,
                 QRectF(column.left(), top + expressionHeight + 6, column.width(), valueHeight), Qt::ElideRight,
                 Qt::AlignHCenter);
  } else if (const auto* symbol = std::get_if<hero::Symbol>(&hero)) {
    const QRectF frame = centred(QSizeF(72, 72), box);
    symbolGlyph(icons, symbol->name, 72).paint(painter, frame, subtitle);
  }
  painter.restore();
}

}  // namespace vesk
