#pragma once
// The test runner's button: a symbol and a word in white on an accent rectangle, 26 points
// high: a play triangle and "Test", or "hourglass" and "Running…" while a test runs. Main thread only.
#include <QAbstractButton>

namespace vesk {

class SymbolIcons;

class TestButton final : public QAbstractButton {
 public:
  explicit TestButton(SymbolIcons& symbols, QWidget* parent = nullptr);

  void setRunning(bool running);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  SymbolIcons& symbols_;
  bool running_ = false;
};

}  // namespace vesk
