/*
 * Answers Qt's layout questions by running one arrangement with different widths: none for the
 * size hint, zero for the minimum, and the real inner width for the height and the final placing.
 * All four measure the shown children alike and use the same spacings, so the height promised for
 * a width matches the lines then laid out.
 */
#include "ui/settings_flow_layout.hpp"

#include <cmath>

#include "ui/flow_arrange.hpp"

namespace vesk {

namespace {
// Rounding up keeps fractional sizes from being cut: 100.2 by 20 becomes 101 by 20.
QSize ceiled(const QSizeF& size) { return {int(std::ceil(size.width())), int(std::ceil(size.height()))}; }
}  // namespace

SettingsFlowLayout::SettingsFlowLayout(double spacing, double lineSpacing, QWidget* parent)
    : ItemListLayout(parent), spacing_(spacing), lineSpacing_(lineSpacing) {}

std::vector<QLayoutItem*> SettingsFlowLayout::shownItems() const {
  std::vector<QLayoutItem*> shown;
  for (QLayoutItem* item : items()) {
    if (!item->isEmpty()) shown.push_back(item);
  }
  return shown;
}

// Must keep the order and number of shownItems, since setGeometry pairs the two by index.
std::vector<QSizeF> SettingsFlowLayout::childSizes() const {
  std::vector<QSizeF> sizes;
  for (QLayoutItem* item : shownItems()) sizes.emplace_back(item->sizeHint());
  return sizes;
}

QSize SettingsFlowLayout::withMargins(QSize size) const {
  const QMargins margins = contentsMargins();
  return size.grownBy(margins);
}

QSize SettingsFlowLayout::sizeHint() const {
  return withMargins(ceiled(flowArrange(childSizes(), std::nullopt, spacing_, lineSpacing_).size));
}

// Narrow enough for the widest child alone on a line.
QSize SettingsFlowLayout::minimumSize() const {
  return withMargins(ceiled(flowArrange(childSizes(), 0, spacing_, lineSpacing_).size));
}

int SettingsFlowLayout::heightForWidth(int width) const {
  const QMargins margins = contentsMargins();
  // The arrangement knows nothing of margins: a width of 300 with margins of 10 is arranged in
  // 280, and 20 is added to the height.
  const int inner = width - margins.left() - margins.right();
  return ceiled(flowArrange(childSizes(), inner, spacing_, lineSpacing_).size).height() + margins.top() +
         margins.bottom();
}

void SettingsFlowLayout::setGeometry(const QRect& whole) {
  // The base class records the rectangle that geometry() reports.
  QLayout::setGeometry(whole);
  const QRect rect = whole.marginsRemoved(contentsMargins());
  const auto shown = shownItems();
  const auto sizes = childSizes();
  const auto arrangement = flowArrange(sizes, rect.width(), spacing_, lineSpacing_);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const QPointF at = arrangement.positions[i];
    shown[i]->setGeometry(
        QRect(rect.topLeft() + QPoint(int(std::lround(at.x())), int(std::lround(at.y()))), ceiled(sizes[i])));
  }
}

}  // namespace vesk
