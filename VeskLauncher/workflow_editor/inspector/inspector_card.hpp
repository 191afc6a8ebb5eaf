#pragma once
// The inspectors' card: its children stacked top to bottom inside a 10-point margin, a
// 1-point hairline in the separator colour between each two shown children, on a rounded
// card fill with a hairline border inside the edge. Main thread only.
#include <vector>

#include <QWidget>

class QVBoxLayout;

namespace vesk {

class InspectorCard final : public QWidget {
 public:
  explicit InspectorCard(QWidget* parent = nullptr);

  void addChild(QWidget* child);
  // Takes every child away (they are deleted once control returns to the event loop, so a
  // child may clear the card from inside its own handler).
  void clear();
  std::vector<QWidget*> children() const;
  // The hairlines between the shown children, in the card's coordinates.
  std::vector<QRectF> separatorLines() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QVBoxLayout* stack_ = nullptr;
};

}  // namespace vesk
