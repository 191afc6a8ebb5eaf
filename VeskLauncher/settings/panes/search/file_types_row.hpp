#pragma once
// The row of the "File types" group: "Include" and one chip per file category, in
// declaration order, wrapping onto further lines. A chip is on while its category is stored
// at least once; clicking one writes the whole list back in declaration order. Main thread
// only.
#include <vector>

#include <QWidget>

#include "search/file_category.hpp"
#include "ui/binding.hpp"

namespace vesk {

class ChipToggle;

class FileTypesRow final : public QWidget {
 public:
  explicit FileTypesRow(Binding<std::vector<FileCategory>> categories, QWidget* parent = nullptr);

  // Shows the stored list without writing it.
  void refresh();
  // In declaration order.
  const std::vector<ChipToggle*>& chips() const { return chips_; }

 private:
  std::vector<ChipToggle*> chips_;
};

}  // namespace vesk
