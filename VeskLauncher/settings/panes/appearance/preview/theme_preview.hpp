#pragma once
// The theme miniature on its own, exactly natural size × scale, over whatever its parent
// paints (translucent materials see nothing behind them). Passive: it takes no input and
// reads nothing but its picture. Main thread only; the symbols outlive it.
#include <QWidget>

#include "settings/panes/appearance/preview/preview_painter.hpp"

namespace vesk {

class ThemePreview final : public QWidget {
 public:
  ThemePreview(PreviewPicture picture, SymbolIcons& symbols, QWidget* parent = nullptr);

  void setPicture(PreviewPicture picture);
  const PreviewPicture& picture() const { return picture_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PreviewPicture picture_;
  SymbolIcons& symbols_;
};

}  // namespace vesk
