#pragma once
// Symbols drawn as a plain ring, with every name asked for written down, so a test can see
// which symbol a control shows without an icon theme.
#include <QPainter>
#include <cmath>
#include <vector>

#include "platform/symbol_icons.hpp"

namespace vesk::testing {

class RecordingSymbolIcons final : public SymbolIcons {
 public:
  LauncherIcon symbol(const std::string& name, double glyphSize) override {
    asked.push_back(name);
    const int side = std::max(1, static_cast<int>(std::ceil(glyphSize * 2)));
    QImage mask(side, side, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
      QPainter painter(&mask);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setPen(QPen(Qt::black, side / 8.0));
      painter.drawEllipse(QRectF(side / 8.0, side / 8.0, side * 0.75, side * 0.75));
    }
    mask.setDevicePixelRatio(2);
    return LauncherIcon{mask, true};
  }

  std::vector<std::string> asked;
};

}  // namespace vesk::testing
