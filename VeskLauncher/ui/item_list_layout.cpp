/*
 * Keeps the items in a plain list and answers an index outside it with null, which ends the
 * destructor's loop and Qt's own walks over a layout.
 */
#include "ui/item_list_layout.hpp"

namespace vesk {

ItemListLayout::ItemListLayout(QWidget* parent) : QLayout(parent) { setContentsMargins(0, 0, 0, 0); }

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

}  // namespace vesk
