#include "settings/lists/path_list_row.hpp"

#include <QHBoxLayout>

#include "settings/kit/kit_paint.hpp"
#include "settings/kit/remove_button.hpp"
#include "settings/kit/symbol_view.hpp"
#include "settings/kit/token_label.hpp"

namespace vesk {

PathListRow::PathListRow(const std::string& path, SymbolIcons& symbols, std::function<void()> remove, QWidget* parent)
    : QWidget(parent) {
  setObjectName("pathListRow");
  setMinimumHeight(44);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 8, 14, 8);
  row->setSpacing(14);
  auto* folder = new SymbolView(symbols, "folder", 14, &SettingsTokens::fg2, QSize(18, 18));
  row->addWidget(folder, 0, Qt::AlignVCenter);
  const QString text = QString::fromStdString(path);
  path_ = new TokenLabel(text, &SettingsTokens::fg, kitFont(13), TokenLabel::Lines::one);
  path_->setElideMode(Qt::ElideMiddle);
  row->addWidget(path_, 1, Qt::AlignVCenter);
  row->addSpacing(8);
  remove_ = new RemoveButton(symbols, "Remove " + text);
  QObject::connect(remove_, &QAbstractButton::clicked, this, [remove = std::move(remove)] { remove(); });
  row->addWidget(remove_, 0, Qt::AlignVCenter);
}

}  // namespace vesk
