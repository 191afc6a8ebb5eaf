#pragma once
// One row of the Workflows pane's list: the enable checkbox (locked while the workflow awaits
// review), the name ("Untitled" when empty), its keyword and the review badge. A click
// anywhere selects it. Main thread only.
#include <functional>

#include "ui/list_rows.hpp"

#include "workflows/workflow.hpp"

class QCheckBox;

namespace vesk {

class SymbolIcons;
class TokenLabel;

class WorkflowRow final : public SelectableRow {
 public:
  WorkflowRow(const Workflow& workflow, bool selected, SymbolIcons& symbols, std::function<void()> onSelect,
              std::function<void(bool)> onToggle, QWidget* parent = nullptr);

  QCheckBox* checkbox() const { return checkbox_; }
  TokenLabel* name() const { return name_; }
  TokenLabel* keyword() const { return keyword_; }  // null without a keyword

 private:
  QCheckBox* checkbox_ = nullptr;
  TokenLabel* name_ = nullptr;
  TokenLabel* keyword_ = nullptr;
};

}  // namespace vesk
