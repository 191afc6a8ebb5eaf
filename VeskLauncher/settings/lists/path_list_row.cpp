/*
 * Makes an entry row for a stored path, shown without expanding "~"; the symbol's 18 by 18 box
 * equals an application icon's, so both kinds of row align.
 */
#include "settings/lists/path_list_row.hpp"

#include "ui/symbol_view.hpp"
#include "ui/token_label.hpp"

namespace vesk {

PathListRow::PathListRow(const std::string& path, SymbolIcons& symbols, std::function<void()> remove, QWidget* parent)
    : ListEntryRow(new SymbolView(symbols, "folder", 14, &SettingsTokens::fg2, QSize(18, 18)),
                   QString::fromStdString(path), "Remove " + QString::fromStdString(path), symbols, std::move(remove),
                   parent) {
  setObjectName("pathListRow");
  label()->setElideMode(Qt::ElideMiddle);
}

}  // namespace vesk
