#pragma once
// A block of fixed-pitch text the user can select, shown whole: it wraps at spaces or,
// where a line has none (a long path), anywhere, and is always as tall as its lines. No
// background of its own. Main thread only.
#include <QTextEdit>

namespace vesk {

class CodeText final : public QTextEdit {
 public:
  explicit CodeText(const QString& text, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // Always as tall as its text, it has nothing to scroll: the wheel scrolls the pane.
  void wheelEvent(QWheelEvent* event) override;

 private:
  void applyColour();
  void fitHeight();
};

}  // namespace vesk
