/*
 * Lays out and paints one clickable row: a check, a chip with the query and a wrapped detail text.
 * The geometry flows one way: lineHeight() places the chip, chipRect() fixes where the detail
 * starts, and detailRect() serves both heightForWidth() and paintEvent(), so the measured height
 * and the drawn text agree. Being done changes the check's symbol and colour and leaves the layout
 * as it is.
 */
#include "onboarding/example_button.hpp"

#include <algorithm>
#include <cmath>

#include <QPainter>

#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/settings_tokens.hpp"

namespace vesk {

namespace {
constexpr double kCheckSide = 18;
constexpr double kSpacing = 8;
constexpr double kChipPaddingX = 7;
constexpr double kChipPaddingY = 2;
constexpr double kChipRadius = 6;

// Passes the length along because a string_view need not end in a null character.
QString qText(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }
}  // namespace

ExampleButton::ExampleButton(SymbolIcons& symbols, const PracticeExample& example, QWidget* parent)
    : QAbstractButton(parent), symbols_(symbols), example_(example) {
  setObjectName("exampleButton");
  // The query becomes the button's text, which chipRect() measures and paintEvent() draws.
  setText(qText(example.query));
  // This font is the detail's: fontMetrics() measures with it, while the chip asks for the
  // monospaced font separately.
  setFont(kitFont(textSize::callout));
  setCursor(Qt::PointingHandCursor);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  setToolTip(QString::fromUtf8("Try \u201C") + qText(example.query) + QString::fromUtf8("\u201D: ") +
             qText(example.detail));
  setAccessibleDescription(qText(example.detail));
}

void ExampleButton::setDone(bool done) {
  if (done == done_) return;
  done_ = done;
  // A repaint is enough, since no size depends on done_.
  update();
}

double ExampleButton::lineHeight() const {
  const QFontMetricsF metrics(kitMonospacedFont(textSize::callout));
  // A font height of 17 gives 17 + 4 = 21; one of 13 gives 17, so the check's 18 wins.
  return std::max(kCheckSide, metrics.height() + 2 * kChipPaddingY);
}

QRectF ExampleButton::chipRect() const {
  const QFontMetricsF metrics(kitMonospacedFont(textSize::callout));
  const QSizeF size(metrics.horizontalAdvance(text()) + 2 * kChipPaddingX, metrics.height() + 2 * kChipPaddingY);
  // The chip starts at 18 + 8 = 26. With text 40 wide it is 54 wide and ends at 80, whatever the
  // button's width.
  return QRectF(QPointF(kCheckSide + kSpacing, (lineHeight() - size.height()) / 2), size);
}

QRectF ExampleButton::detailRect(int width) const {
  const double left = chipRect().right() + kSpacing;
  const double top = (lineHeight() - fontMetrics().height()) / 2;
  // Both sizes stop at zero, so a button narrower than its chip yields an empty rectangle and not
  // a negative one. The top centres the detail's first line beside the chip.
  return QRectF(left, top, std::max(0.0, width - left), std::max(0.0, height() - top));
}

QSize ExampleButton::minimumSizeHint() const {
  return QSize(int(std::ceil(chipRect().right())), int(std::ceil(lineHeight())));
}

QSize ExampleButton::sizeHint() const {
  const QSize least = minimumSizeHint();
  return {least.width() + int(kSpacing) + fontMetrics().horizontalAdvance(qText(example_.detail)), least.height()};
}

int ExampleButton::heightForWidth(int width) const {
  const QRectF detail = detailRect(width);
  // The 10000 leaves the wrapped text room to grow downwards, and a width of at least 1 keeps the
  // rectangle valid. At width 300 with the chip ending at 80, the detail gets 212; three lines of
  // 15 from a top of 3 make the row 48 high.
  const QRect lines = fontMetrics().boundingRect(QRect(0, 0, std::max(1, int(detail.width())), 10000),
                                                 Qt::AlignLeft | Qt::TextWordWrap, qText(example_.detail));
  return int(std::ceil(std::max(lineHeight(), detail.top() + lines.height())));
}

void ExampleButton::paintEvent(QPaintEvent*) {
  const SettingsTokens& t = tokensOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // Centred in the first line and not in the whole button, so the check stays beside the chip when
  // the detail wraps.
  const QRectF check(0, (lineHeight() - kCheckSide) / 2, kCheckSide, kCheckSide);
  paintSymbolCentred(painter, symbols_, done_ ? "checkmark.circle.fill" : "circle", 15, check,
                     done_ ? SettingsTokens::success() : t.fg3);

  const QRectF chip = chipRect();
  fillRounded(painter, chip, kChipRadius, t.field);
  painter.setFont(kitMonospacedFont(textSize::callout));
  painter.setPen(t.fg);
  painter.drawText(chip, Qt::AlignCenter | Qt::TextSingleLine, text());

  painter.setFont(font());
  painter.setPen(t.fg2);
  painter.drawText(detailRect(width()), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, qText(example_.detail));
}

}  // namespace vesk
