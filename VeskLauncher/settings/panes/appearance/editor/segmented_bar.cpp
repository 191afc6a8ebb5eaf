/*
 * Measures, paints and hit-tests a row of text segments. Painting and mouse handling both take
 * their geometry from segmentRect, so what is drawn and what can be clicked stay in step.
 * Selection lives behind two callbacks that a subclass installs; until then no segment shows as
 * selected and presses choose nothing.
 */
#include "settings/panes/appearance/editor/segmented_bar.hpp"

#include <cmath>
#include <numeric>
#include <utility>

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include "ui/kit_paint.hpp"
#include "ui/settings_tokens.hpp"

namespace vesk {

namespace {

constexpr double kTrackPadding = 2;
constexpr double kLabelPadding = 10;

}  // namespace

SegmentedBar::SegmentedBar(QStringList labels, Look look, QWidget* parent)
    : QWidget(parent), labels_(std::move(labels)), look_(look) {
  setSizePolicy(look_.expands ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
  setFocusPolicy(Qt::NoFocus);
}

void SegmentedBar::setSelectionCallbacks(std::function<bool(int)> isSelected, std::function<void(int)> choose) {
  isSelected_ = std::move(isSelected);
  choose_ = std::move(choose);
}

std::vector<double> SegmentedBar::labelWidths() const {
  const QFontMetricsF metrics(kitFont(look_.fontSize));
  std::vector<double> widths;
  for (const QString& label : labels_)
    widths.push_back(std::ceil(metrics.horizontalAdvance(label)) + 2 * kLabelPadding);
  return widths;
}

QSize SegmentedBar::sizeHint() const {
  const std::vector<double> widths = labelWidths();
  const double total = std::accumulate(widths.begin(), widths.end(), 0.0) + 2 * kTrackPadding;
  return {static_cast<int>(std::ceil(total)), static_cast<int>(std::ceil(look_.height + 2 * kTrackPadding))};
}

// An expanding bar may shrink until only the label padding is left: two segments need 2 * 2 + 2 *
// 20 = 44 points.
QSize SegmentedBar::minimumSizeHint() const {
  if (!look_.expands) return sizeHint();
  return {static_cast<int>(2 * kTrackPadding + labels_.size() * 2 * kLabelPadding), sizeHint().height()};
}

// Walks the segments from the left, adding up their widths. With natural widths 40 and 60 in an
// expanding bar 164 wide, 160 is available, each segment gains 30, and the second starts at 2 + 70
// = 72 and is 90 wide. An index out of range gives an empty rectangle.
QRectF SegmentedBar::segmentRect(int index) const {
  const std::vector<double> widths = labelWidths();
  if (index < 0 || index >= static_cast<int>(widths.size())) return {};
  const double natural = std::accumulate(widths.begin(), widths.end(), 0.0);
  const double available = width() - 2 * kTrackPadding;
  // Expanding segments grow alike from their labels' widths to share what is left over.
  const double extra = look_.expands && available > natural ? (available - natural) / widths.size() : 0;
  double x = kTrackPadding;
  for (int each = 0; each < index; ++each) x += widths[each] + extra;
  return {x, kTrackPadding, widths[index] + extra, look_.height};
}

// The range check matters because the callback may index its options unchecked. The repaint is
// what shows the new selection, as the bar stores none.
void SegmentedBar::press(int index) {
  if (choose_ && index >= 0 && index < labels_.size()) choose_(index);
  update();
}

void SegmentedBar::mousePressEvent(QMouseEvent* event) {
  pressed_ = -1;
  for (int index = 0; index < labels_.size(); ++index) {
    // Rectangles include their edges, so a point on a shared edge lies in both segments; the loop
    // runs on and the right-hand one wins.
    if (segmentRect(index).contains(event->position())) pressed_ = index;
  }
  event->accept();
}

void SegmentedBar::mouseReleaseEvent(QMouseEvent* event) {
  // Cleared before the callback runs, so one press is used at most once. Releasing outside the
  // segment that was pressed cancels the click.
  const int pressed = std::exchange(pressed_, -1);
  if (pressed >= 0 && segmentRect(pressed).contains(event->position())) press(pressed);
  event->accept();
}

void SegmentedBar::paintEvent(QPaintEvent*) {
  const SettingsTokens& t = tokensOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  fillRounded(painter, QRectF(rect()), 8, t.field);
  painter.setFont(kitFont(look_.fontSize));
  for (int index = 0; index < labels_.size(); ++index) {
    const QRectF segment = segmentRect(index);
    if (isShownSelected(index)) {
      // A faint shadow half a point below the raised segment.
      fillRounded(painter, segment.translated(0, 0.5), 6, QColor::fromRgbF(0, 0, 0, 0.12f));
      fillRounded(painter, segment, 6, t.ctl);
    }
    painter.setPen(t.fg);
    // The text keeps clear of the padding that labelWidths added on both sides.
    const QRectF text = segment.adjusted(kLabelPadding, 0, -kLabelPadding, 0);
    painter.drawText(text, Qt::AlignCenter | Qt::TextSingleLine,
                     QFontMetricsF(painter.font()).elidedText(labels_[index], Qt::ElideRight, text.width()));
  }
}

}  // namespace vesk
