#pragma once
// A small colour swatch that opens the colour picker when clicked: the colour over a
// checkerboard, so its transparency shows, in a rounded control frame. It shows whatever
// its getter reads at paint time and hands a picked colour to `onPick`. Main thread only;
// the picker outlives it.
#include <functional>
#include <string>

#include <QAbstractButton>

namespace vesk {

class ColorPicker;

class ColorWell final : public QAbstractButton {
 public:
  static constexpr QSize kSize{38, 20};

  ColorWell(ColorPicker& picker, std::string title, std::function<QColor()> colour, QWidget* parent = nullptr);

  std::function<void(const QColor&)> onPick;

  QColor shownColour() const { return colour_(); }
  QSize sizeHint() const override { return kSize; }
  QSize minimumSizeHint() const override { return kSize; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void pick();

  ColorPicker& picker_;
  std::string title_;
  std::function<QColor()> colour_;
};

}  // namespace vesk
