#pragma once
// A small push button of the settings drawn with a ButtonLook: 13-point text, 12 points of
// inset at the sides, at least 24 high, 6-point corners; 0.75 opacity while pressed. No
// hover or disabled look of its own. Main thread only.
#include <QAbstractButton>

#include "settings/kit/button_look.hpp"

namespace vesk {

class ControlButton final : public QAbstractButton {
 public:
  ControlButton(const QString& text, bool prominent = false, bool destructive = false, QWidget* parent = nullptr);

  const ButtonLook& look() const { return look_; }
  // Changes between the plain and the prominent look; destructive or not stays as made.
  void setProminent(bool prominent);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool destructive_;
  ButtonLook look_;
};

}  // namespace vesk
