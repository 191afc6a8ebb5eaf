#pragma once
// The widgets that mark what AI agents made and the user has not approved yet: the review
// orange, the badge on list rows, the approval banner of an editor and its button. Main thread
// only, but for reviewOrange, which any thread may call.
#include <functional>
#include <string_view>

#include <QAbstractButton>
#include <QColor>
#include <QWidget>

class QHBoxLayout;
class QSpacerItem;
class QVBoxLayout;

namespace vesk {

class SymbolIcons;
class TokenLabel;

// The review orange of the badge, the banner and its button: SettingsTokens::warning() (sRGB
// 255, 149, 0) at `opacity` (0 to 1). Any thread.
QColor reviewOrange(double opacity = 1.0);

// The small orange "Review" tag on the list rows of items that an AI agent made or changed
// and that wait for the user's approval. Always its natural size: a layout never shortens or
// stretches it; a row that has no room for the word makes it compact, the symbol alone. Read
// as one element, "Needs review", and its tooltip says why in either form. Main thread only;
// the symbols outlive the badge.
class ReviewBadge final : public QWidget {
 public:
  explicit ReviewBadge(SymbolIcons& symbols, QWidget* parent = nullptr);

  void setCompact(bool compact);
  bool isCompact() const { return compact_; }
  // The size with the word and without it, whichever form the badge has now.
  QSize fullSize() const;
  QSize compactSize() const;
  QSize sizeHint() const override { return compact_ ? compactSize() : fullSize(); }
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  SymbolIcons& symbols_;
  bool compact_ = false;
};

// The approval banner's button: white 13-point semibold text on a rounded fill of the review
// orange, 12 points of inset at the sides, at least 24 high; 0.75 opacity while pressed. No
// hover or disabled look. Main thread only.
class ReviewApproveButton final : public QAbstractButton {
 public:
  explicit ReviewApproveButton(const QString& text, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The orange banner at the top of an editor whose item an AI agent made or changed: what
// happened, what to check, and "Approve and Enable", which only calls the action it was
// given. The explanation wraps and the banner grows with it; nothing is cut, and where the
// button would leave the text too little room it goes under the text. The caller decides
// when to show it. Main thread only; the symbols outlive the banner.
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
