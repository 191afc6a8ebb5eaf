#pragma once
// One folder of a path list: a folder symbol, the path as stored (shortened in the middle
// when it does not fit, so that its start and its last folder stay visible) and a remove
// button named "Remove " + the path. Main thread only.
#include <string>

#include "settings/lists/list_entry_row.hpp"

namespace vesk {

class PathListRow final : public ListEntryRow {
 public:
  PathListRow(const std::string& path, SymbolIcons& symbols, std::function<void()> remove, QWidget* parent = nullptr);
};

}  // namespace vesk
