#pragma once
// One example of the practice list: a check (green once tried, an empty circle before), the
// example's query in a monospaced chip that is never cut, and what it does, cut at its end.
// The whole row takes the click; its tooltip tells what trying it shows. Main thread only.
#include <QAbstractButton>

#include "onboarding/practice_examples.hpp"

namespace vesk {

class SymbolIcons;

class ExampleButton final : public QAbstractButton {
 public:
  ExampleButton(SymbolIcons& symbols, const PracticeExample& example, QWidget* parent = nullptr);

  const PracticeExample& example() const { return example_; }
  void setDone(bool done);
  bool isDone() const { return done_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The chip's rectangle, right of the check.
  QRectF chipRect() const;

  SymbolIcons& symbols_;
  PracticeExample example_;
  bool done_ = false;
};

}  // namespace vesk
