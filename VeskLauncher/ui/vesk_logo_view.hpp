#pragma once
// The product's logo in full colour: a dark rounded square with a yellow circle and a white
// bar, drawn at any size. Windows embed VeskLogoView; paintVeskLogo draws the same into any
// painter. Main thread only (widgets and painting).
#include <QIcon>
#include <QWidget>

class QPainter;

namespace vesk {

// Draws the logo filling the square of side `size` whose top-left corner is `origin`.
void paintVeskLogo(QPainter& painter, QPointF origin, qreal size);

// The logo as the application's window icon, drawn at the sizes title bars and taskbars ask for.
QIcon veskLogoIcon();

class VeskLogoView final : public QWidget {
 public:
  explicit VeskLogoView(qreal size, QWidget* parent = nullptr);

  QSize sizeHint() const override;

 protected:
  // The logo keeps its size and sits in the middle of whatever room the layout gives.
  void paintEvent(QPaintEvent* event) override;

 private:
  qreal size_;
};

}  // namespace vesk
