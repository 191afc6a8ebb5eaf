#pragma once
// The base of a list row that a click selects: a press of the left button anywhere on it
// calls its select action, and while selected it lies on a rounded soft accent fill.
// Subclasses lay out their content. Main thread only.
#include <functional>

#include <QWidget>

namespace vesk {

class SelectableRow : public QWidget {
 public:
  bool isSelected() const { return selected_; }

 protected:
  SelectableRow(bool selected, double radius, std::function<void()> onSelect, QWidget* parent);

  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  bool selected_;
  double radius_;
  std::function<void()> onSelect_;
};

}  // namespace vesk
