#pragma once
// The fixed items of a list filter node: an "Items" header, one boxed row per item (title
// with a remove button, subtitle, argument) and "+ Add Item". Every change is written
// through the binding: a row edits the item at its place while that item still has the
// row's id, and removal goes by the id read at the click. Main thread only.
#include <string>
#include <vector>

#include <QWidget>

#include "ui/binding.hpp"
#include "workflows/node_kind.hpp"

class QVBoxLayout;

namespace vesk {

class PlainTextField;
class SymbolButton;
class SymbolIcons;
class TextButton;

class ListItemsEditor final : public QWidget {
 public:
  struct Row {
    QWidget* box;
    PlainTextField* title;
    PlainTextField* subtitle;
    PlainTextField* argument;
    SymbolButton* remove;
  };

  ListItemsEditor(Binding<std::vector<ListFilterItem>> items, SymbolIcons& symbols, QWidget* parent = nullptr);

  // Shows the bound items: new rows when the ids changed, else the texts in place.
  void refresh();

  const std::vector<Row>& rows() const { return rows_; }
  TextButton* addButton() const { return add_; }

 private:
  void rebuild(const std::vector<ListFilterItem>& items);
  // Writes one field of the item at `index`, provided it still has `id`.
  void edit(std::size_t index, const std::string& id, std::string ListFilterItem::*field, const QString& text);

  Binding<std::vector<ListFilterItem>> items_;
  SymbolIcons& symbols_;
  QVBoxLayout* column_ = nullptr;
  std::vector<Row> rows_;
  std::vector<std::string> shownIDs_;
  TextButton* add_ = nullptr;
};

}  // namespace vesk
