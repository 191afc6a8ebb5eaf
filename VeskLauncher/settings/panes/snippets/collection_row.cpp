#include "settings/panes/snippets/collection_row.hpp"

#include <QHBoxLayout>

#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/symbol_view.hpp"
#include "ui/tag_label.hpp"
#include "ui/token_label.hpp"

namespace vesk {

CollectionRow::CollectionRow(const SnippetCollection& collection, bool selected, SymbolIcons& symbols,
                             std::function<void()> onSelect, QWidget* parent)
    : SelectableRow(selected, 7, std::move(onSelect), parent) {
  setObjectName("collectionRow");
  setFixedHeight(30);
  const QString name = QString::fromStdString(collection.name);
  // The name may be cut to fit: the tooltip and a screen reader give it whole.
  setToolTip(name + "\nClick to edit the collection's prefix, suffix and excluded apps");
  setAccessibleName(name);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(8, 0, 8, 0);
  row->setSpacing(spacing::roomy);
  folder_ = new SymbolView(symbols, collection.isEnabled ? "folder" : "folder.badge.minus", 13, &SettingsTokens::fg2,
                           QSize(18, 18), this);
  row->addWidget(folder_, 0, Qt::AlignVCenter);
  name_ = new TokenLabel(name, collection.isEnabled ? &SettingsTokens::fg : &SettingsTokens::fg3,
                         kitFont(textSize::body), TokenLabel::Lines::one, this);
  // Names often share their beginning ("From AI Agents", "From AI Assistant"): a cut keeps
  // both ends, so that they still read apart.
  name_->setElideMode(Qt::ElideMiddle);
  row->addWidget(name_, 1, Qt::AlignVCenter);
  row->addSpacing(4);
  if (!collection.prefix.empty()) {
    prefix_ = new Pill(QString::fromStdString(collection.prefix), true, this);
    row->addWidget(prefix_, 0, Qt::AlignVCenter);
  }
  count_ = new TokenLabel(QString::number(collection.snippets.size()), &SettingsTokens::fg3,
                          kitFont(textSize::footnote), TokenLabel::Lines::one, this);
  count_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  row->addWidget(count_, 0, Qt::AlignVCenter);
}

}  // namespace vesk
