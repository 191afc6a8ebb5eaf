/*
 * Lays out one toggle chip per category, each with its own yes-or-no binding derived from the
 * shared list binding. A chip reads its state by searching the stored list and writes by replacing
 * the whole list, so the row keeps no copy of the selection.
 */
#include "settings/panes/search/file_types_row.hpp"

#include <algorithm>

#include <QHBoxLayout>

#include "settings/panes/search/file_category_choice.hpp"
#include "ui/chip_toggle.hpp"
#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/layouts.hpp"
#include "ui/token_label.hpp"

namespace vesk {

FileTypesRow::FileTypesRow(Binding<std::vector<FileCategory>> categories, QWidget* parent) : QWidget(parent) {
  setObjectName("fileTypesRow");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 10, 14, 10);
  row->setSpacing(spacing::section);
  auto* include = new TokenLabel("Include", &SettingsTokens::fg, kitFont(textSize::body), TokenLabel::Lines::one);
  // Level with the first line of chips.
  include->setContentsMargins(0, 4, 0, 0);
  row->addWidget(include, 0, Qt::AlignTop);

  auto* chipArea = new QWidget;
  auto* flow = new SettingsFlowLayout(6, 6, chipArea);
  for (FileCategory category : kAllFileCategories) {
    const std::string_view name = title(category);
    // The category is captured by value because the loop variable is gone by the time a chip is
    // clicked. The setter reads the list again at that moment, so a click builds on what earlier
    // clicks on other chips stored.
    Binding<bool> isOn{
        [get = categories.get, category] {
          const auto stored = get();
          return std::find(stored.begin(), stored.end(), category) != stored.end();
        },
        [categories, category](const bool& on) { categories.set(choosingCategory(categories.get(), category, on)); }};
    // A string_view need not end in a null character, so the length is passed along.
    auto* chip = new ChipToggle(QString::fromUtf8(name.data(), static_cast<int>(name.size())), std::move(isOn));
    flow->addWidget(chip);
    chips_.push_back(chip);
  }
  row->addWidget(chipArea, 1, Qt::AlignTop);
}

void FileTypesRow::refresh() {
  for (ChipToggle* chip : chips_) chip->refresh();
}

}  // namespace vesk
