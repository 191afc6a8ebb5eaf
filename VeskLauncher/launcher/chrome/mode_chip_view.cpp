/*
 * Draws a small rounded chip with a symbol and a text, and calls a function when it is clicked.
 * The chip keeps its own copy of the style and sizes itself once from its text when built.
 * Measuring and painting repeat the same font and insets, which must change together.
 */
#include "launcher/chrome/mode_chip_view.hpp"

#include <cmath>

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "launcher/chrome/symbol_glyph.hpp"
#include "launcher/paint/text_line.hpp"

namespace vesk {

namespace {

constexpr double kInset = 10;
constexpr double kHeight = 28;
constexpr double kGap = 5;
constexpr double kSymbolSize = 12;

}  // namespace

ModeChipView::ModeChipView(std::string symbol, std::string text, LauncherStyle style, std::function<void()> onClick,
                           IconProvider& icons, QWidget* parent)
    : QWidget(parent),
      symbol_(std::move(symbol)),
      text_(std::move(text)),
      style_(std::move(style)),
      onClick_(std::move(onClick)),
      icons_(icons) {
  setCursor(Qt::ArrowCursor);
  // sizeHint reads text_ and style_, which the initialisers have already set.
  resize(sizeHint());
}

QSize ModeChipView::sizeHint() const {
  const double text = textWidth(QString::fromStdString(text_), style_.font(14, QFont::DemiBold));
  // The fixed parts add up to 37, so a text 60.3 wide gives 97.3, rounded up to 98 so that the
  // text is not cut.
  return QSize(static_cast<int>(std::ceil(kInset + kSymbolSize + kGap + text + kInset)), static_cast<int>(kHeight));
}

void ModeChipView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath plate;
  plate.addRoundedRect(QRectF(rect()), 9, 9);
  painter.fillPath(plate, withOpacity(style_.palette.highlight, style_.isDark ? 0.18 : 0.13));
  const QColor colour = toQColor(style_.palette.highlight);
  const QRectF symbol(kInset, (height() - kSymbolSize) / 2.0, kSymbolSize, kSymbolSize);
  symbolGlyph(icons_, symbol_, kSymbolSize).paint(painter, symbol, colour);
  // In a chip 98 wide the symbol ends at 22 and the text starts at 27 with 62 points of room; the
  // added point lies in the right inset and guards against rounding.
  const QRectF text(symbol.right() + kGap, 0, width() - symbol.right() - kGap - kInset + 1, height());
  drawTextLine(painter, QString::fromStdString(text_), style_.font(14, QFont::DemiBold), colour, text);
}

void ModeChipView::mouseReleaseEvent(QMouseEvent* event) {
  // A click counts on release within the chip, so moving off before letting go cancels it. Calling
  // an empty std::function would throw, hence the last test.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick_) onClick_();
}

}  // namespace vesk
