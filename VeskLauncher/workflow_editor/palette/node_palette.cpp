/*
 * Builds one column for each entry of paletteColumns(), with a heading above one PaletteItem per
 * kind. All of it happens in the constructor, which calls section() column by column; section()
 * appends to items_ as it goes, so that list has the order seen on screen. A click on an item
 * leaves through onAdd_ with the kind the item was built from.
 */
#include "workflow_editor/palette/node_palette.hpp"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/token_label.hpp"
#include "workflow_editor/palette/category_color.hpp"
#include "workflow_editor/palette/palette_columns.hpp"
#include "workflow_editor/palette/palette_item.hpp"

namespace vesk {

NodePalette::NodePalette(SymbolIcons& symbols, std::function<void(const NodeKind&)> onAdd, QWidget* parent)
    : QWidget(parent), symbols_(symbols), onAdd_(std::move(onAdd)) {
  setFixedWidth(470);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 12, 12, 12);
  row->setSpacing(spacing::loose);
  for (const auto& column : paletteColumns())
    // Columns start from their entries' widths and share what is left, so titles stay whole.
    row->addWidget(section(column.category, column.kinds, column.title), 0, Qt::AlignTop);
}

QWidget* NodePalette::section(NodeKind::Category category, const std::vector<NodeKind>& kinds,
                              const std::string& title) {
  auto* column = new QWidget(this);
  auto* stack = new QVBoxLayout(column);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(spacing::tight);
  auto* heading = new TokenLabel(QString::fromStdString(title), &SettingsTokens::fg3,
                                 kitFont(textSize::caption, QFont::DemiBold), TokenLabel::Lines::one, column);
  heading->setContentsMargins(6, 4, 6, 4);
  stack->addWidget(heading);
  for (const auto& kind : kinds) {
    auto* item = new PaletteItem(symbols_, kind, categoryColor(category), column);
    // The lambda keeps its own copy of the kind, because the columns are a temporary that is gone
    // once the constructor's loop ends.
    QObject::connect(item, &QAbstractButton::clicked, this, [this, kind] { onAdd_(kind); });
    stack->addWidget(item);
    items_.push_back(item);
  }
  // Spare height goes below the last entry instead of spreading the entries apart.
  stack->addStretch(1);
  return column;
}

}  // namespace vesk
