#pragma once
// One setup step of the first-run window: a rounded card with the step's badge, its title
// and a detail that wraps onto as many lines as it needs, and the step's control at the
// right edge; under them, what the step offers besides. The card spans the width it is given;
// badge and control stay vertically centred beside the texts. Main thread only.
#include <QWidget>

class QGridLayout;

namespace vesk {

class StepBadge;
class SymbolIcons;
class TokenLabel;

class StepCard final : public QWidget {
 public:
  // The card takes `trailing` as its child.
  StepCard(SymbolIcons& symbols, int number, const QString& title, const QString& detail, QWidget* trailing,
           QWidget* parent = nullptr);

  void setDetail(const QString& detail);
  // Puts `widget` under the detail, aligned with the texts and reaching under the control to
  // the card's right edge (a line to copy reads whole there); the card takes it as its child.
  void addBelow(QWidget* widget);
  void setDone(bool done);

  StepBadge* badge() const { return badge_; }
  TokenLabel* titleLabel() const { return title_; }
  TokenLabel* detailLabel() const { return detail_; }
  QWidget* trailing() const { return trailing_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  StepBadge* badge_ = nullptr;
  TokenLabel* title_ = nullptr;
  TokenLabel* detail_ = nullptr;
  QWidget* trailing_ = nullptr;
  QGridLayout* grid_ = nullptr;
};

}  // namespace vesk
