#pragma once
// One item of the review queue: its kind's symbol, its name over a two-line subtitle, and
// "Approve" and "Delete", which only call the actions they were given. Main thread only; the
// symbols outlive the row.
#include <functional>

#include <QWidget>

#include "settings/panes/agents/review_queue.hpp"

namespace vesk {

class ControlButton;
class LimitedLinesLabel;
class SymbolIcons;
class TokenLabel;

class ReviewRowView final : public QWidget {
 public:
  ReviewRowView(const ReviewRow& row, std::function<void()> onApprove, std::function<void()> onDelete,
                SymbolIcons& symbols, QWidget* parent = nullptr);

  const std::string& itemID() const { return id_; }
  TokenLabel* title() const { return title_; }
  LimitedLinesLabel* subtitle() const { return subtitle_; }
  ControlButton* approveButton() const { return approve_; }
  ControlButton* deleteButton() const { return delete_; }

 private:
  std::string id_;
  TokenLabel* title_ = nullptr;
  LimitedLinesLabel* subtitle_ = nullptr;
  ControlButton* approve_ = nullptr;
  ControlButton* delete_ = nullptr;
};

}  // namespace vesk
