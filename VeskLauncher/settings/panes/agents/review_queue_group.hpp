#pragma once
// The "Waiting for review (N)" group of the AI Agents pane: one row for each workflow and
// snippet an AI agent made or changed, with "Approve" and "Delete", or "Nothing to review.".
// It keeps nothing of its own: it shows the model's lists again after every change of them,
// and its buttons change the model at once. Main thread only; the model and the symbols
// outlive the group.
#include <string>
#include <vector>

#include <QWidget>

#include "settings/panes/agents/review_queue.hpp"

namespace vesk {

class AppModel;
class ReviewRowView;
class SettingsGroup;
class SymbolIcons;
class TokenLabel;

class ReviewQueueGroup final : public QWidget {
 public:
  ReviewQueueGroup(AppModel& model, SymbolIcons& symbols, QWidget* parent = nullptr);

  // Removes every workflow, or every snippet of every collection, with the id in one change
  // of the model's list; nothing changes when none has it.
  void deleteWorkflow(const std::string& id);
  void deleteSnippet(const std::string& id);

  SettingsGroup* group() const { return group_; }
  TokenLabel* title() const { return title_; }
  TokenLabel* emptyLine() const { return empty_; }
  // The rows shown now, top to bottom.
  const std::vector<ReviewRowView*>& rows() const { return rowViews_; }

 private:
  void refresh();

  AppModel& model_;
  SymbolIcons& symbols_;
  SettingsGroup* group_ = nullptr;
  TokenLabel* title_ = nullptr;
  TokenLabel* empty_ = nullptr;
  std::vector<ReviewRow> shown_;
  std::vector<ReviewRowView*> rowViews_;
};

}  // namespace vesk
