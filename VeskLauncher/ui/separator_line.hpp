#pragma once
// A 1-point line in the palette's separator colour between the editor's areas. Main thread only.
#include <QWidget>

namespace vesk {

class SeparatorLine final : public QWidget {
 public:
  SeparatorLine(Qt::Orientation orientation, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace vesk
