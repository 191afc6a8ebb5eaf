#pragma once
// The round badge of a setup step, 28 by 28: the step's number in the accent colour on the
// soft accent while the step is open, a white check mark on the success green once it is
// done. A change of `done` cross-fades colour and mark over 0.15 s (ease-out). Main thread
// only.
#include <QVariantAnimation>
#include <QWidget>

namespace vesk {

class SymbolIcons;

class StepBadge final : public QWidget {
 public:
  static constexpr int kAnimationMs = 150;

  StepBadge(SymbolIcons& symbols, int number, QWidget* parent = nullptr);

  void setDone(bool done);
  bool isDone() const { return done_; }
  // 0 shows the number, 1 the check mark; in between while the badge changes.
  double progress() const { return progress_; }
  // The circle's colour as painted now.
  QColor circleColour() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  SymbolIcons& symbols_;
  int number_;
  bool done_ = false;
  double progress_ = 0;
  QVariantAnimation animation_;
};

}  // namespace vesk
