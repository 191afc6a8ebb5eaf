#pragma once
// The rounded box behind the inspectors' text fields and list items: filled with the control
// colour, outlined inside its edge in the control border colour. Main thread only.
#include <QWidget>

class QPainter;

namespace vesk {

void paintControlBox(QPainter& painter, const QRectF& shape, double radius, const QWidget* within);

class ControlBox final : public QWidget {
 public:
  ControlBox(double radius, QWidget* parent) : QWidget(parent), radius_(radius) {}

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double radius_;
};

}  // namespace vesk
