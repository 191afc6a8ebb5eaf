#pragma once
// One example of the practice list: a check (green once tried, an empty circle before), the
// example's query in a monospaced chip that is never cut, and what it does, wrapped onto as
// many lines as the column's width needs.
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
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The chip's rectangle, right of the check, in the middle of the first line.
  QRectF chipRect() const;
  // Where what the example does is written, right of the chip, for the button `width` wide.
  QRectF detailRect(int width) const;
  // The height of the first line: the check or the chip, whichever is taller.
  double lineHeight() const;

  SymbolIcons& symbols_;
  PracticeExample example_;
  bool done_ = false;
};

}  // namespace vesk
