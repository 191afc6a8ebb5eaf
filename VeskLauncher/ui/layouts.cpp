/*
 * Arranges a layout's children in lines by arithmetic alone, then applies the result. sizeHint(),
 * minimumSize(), heightForWidth() and setGeometry() all pass childSizes() to flowArrange() and
 * differ in the width they give it, so the height promised for a width matches the later
 * placement. Margins stay outside that arithmetic: they are taken off before it or added after it.
 */
#include "ui/layouts.hpp"

#include <algorithm>
#include <cmath>

namespace vesk {

ItemListLayout::ItemListLayout(QWidget* parent) : QLayout(parent) { setContentsMargins(0, 0, 0, 0); }

// takeAt() removes the item from the list before it is deleted, so no dangling pointer stays
// behind.
ItemListLayout::~ItemListLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void ItemListLayout::addItem(QLayoutItem* item) { items_.append(item); }

QLayoutItem* ItemListLayout::itemAt(int index) const {
  return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* ItemListLayout::takeAt(int index) {
  return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

FlowArrangement flowArrange(const std::vector<QSizeF>& sizes, std::optional<double> width, double spacing,
                            double lineSpacing) {
  FlowArrangement out;
  double x = 0, y = 0, lineHeight = 0, widest = 0;
  for (const QSizeF& size : sizes) {
    // Widths 40 and 50 with spacing 10 need 100. At width 90 the second child wraps; with heights
    // 20 and 30 and line spacing 5 it lands at (0, 25), and the size is 50 by 55.
    if (width && x > 0 && x + size.width() > *width) {
      y += lineHeight + lineSpacing;
      x = 0;
      lineHeight = 0;
    }
    out.positions.emplace_back(x, y);
    widest = std::max(widest, x + size.width());
    x += size.width() + spacing;
    lineHeight = std::max(lineHeight, size.height());
  }
  out.size = QSizeF(widest, y + lineHeight);
  return out;
}

namespace {
// Rounded up, so that a fraction of a pixel never cuts a child off.
QSize ceiled(const QSizeF& size) { return {int(std::ceil(size.width())), int(std::ceil(size.height()))}; }
}  // namespace

SettingsFlowLayout::SettingsFlowLayout(double spacing, double lineSpacing, QWidget* parent)
    : ItemListLayout(parent), spacing_(spacing), lineSpacing_(lineSpacing) {}

std::vector<QLayoutItem*> SettingsFlowLayout::shownItems() const {
  std::vector<QLayoutItem*> shown;
  for (QLayoutItem* item : items()) {
    // A hidden widget's item is empty; skipping it leaves neither a hole nor a double gap.
    if (!item->isEmpty()) shown.push_back(item);
  }
  return shown;
}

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
  const int inner = width - margins.left() - margins.right();
  return ceiled(flowArrange(childSizes(), inner, spacing_, lineSpacing_).size).height() + margins.top() +
         margins.bottom();
}

void SettingsFlowLayout::setGeometry(const QRect& whole) {
  // The base class records the rectangle that geometry() returns.
  QLayout::setGeometry(whole);
  const QRect rect = whole.marginsRemoved(contentsMargins());
  const auto shown = shownItems();
  // Both lists come from shownItems() in the same order, so one index fits the items, sizes and
  // positions.
  const auto sizes = childSizes();
  const auto arrangement = flowArrange(sizes, rect.width(), spacing_, lineSpacing_);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const QPointF at = arrangement.positions[i];
    shown[i]->setGeometry(
        QRect(rect.topLeft() + QPoint(int(std::lround(at.x())), int(std::lround(at.y()))), ceiled(sizes[i])));
  }
}

}  // namespace vesk
