#pragma once
// The chip in the search row that names the active mode ("Files", "Clipboard"): a symbol
// and a text in the highlight colour on a soft plate, at its natural size; a click calls
// onClick. Made anew whenever the mode changes. Main thread only.
#include <functional>
#include <string>

#include <QWidget>

#include "launcher/icons/icon_provider.hpp"
#include "ui/theme/launcher_style.hpp"

namespace vesk {

class ModeChipView final : public QWidget {
  Q_OBJECT
 public:
  ModeChipView(std::string symbol, std::string text, LauncherStyle style, std::function<void()> onClick,
               IconProvider& icons, QWidget* parent = nullptr);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::string symbol_;
  std::string text_;
  LauncherStyle style_;
  std::function<void()> onClick_;
  IconProvider& icons_;
};

}  // namespace vesk
