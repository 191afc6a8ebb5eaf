#pragma once
// The orange banner at the top of an editor whose item an AI agent made or changed: what
// happened, what to check, and "Approve and Enable", which only calls the action it was
// given. The explanation wraps and the banner grows with it; nothing is cut, and where the
// button would leave the text too little room it goes under the text. The caller decides
// when to show it. Main thread only; the symbols outlive the banner.
#include <functional>
#include <string_view>

#include <QWidget>

class QHBoxLayout;
class QSpacerItem;
class QVBoxLayout;

namespace vesk {

class ReviewApproveButton;
class SymbolIcons;
class TokenLabel;

// What the user should check before approving: the workflow text for exactly "workflow",
// the snippet text for any other noun.
QString reviewExplanation(std::string_view noun);

class AgentReviewBanner final : public QWidget {
 public:
  AgentReviewBanner(std::string_view noun, std::function<void()> onApprove, SymbolIcons& symbols,
                    QWidget* parent = nullptr);

  TokenLabel* title() const { return title_; }
  TokenLabel* explanation() const { return explanation_; }
  ReviewApproveButton* approveButton() const { return approve_; }
  bool buttonUnderText() const { return buttonUnder_; }
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Below this width the button goes under the text.
  int besideWidth() const;
  void placeButton(bool under);

  QHBoxLayout* row_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  QSpacerItem* besideGap_ = nullptr;
  QSpacerItem* underGap_ = nullptr;
  bool buttonUnder_ = false;
  TokenLabel* title_ = nullptr;
  TokenLabel* explanation_ = nullptr;
  ReviewApproveButton* approve_ = nullptr;
};

}  // namespace vesk
