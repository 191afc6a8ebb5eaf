#pragma once
// A theme miniature over the colourful backdrop, scaled to fit the widget less `inset` on
// every side (never below 5 per cent) and centred. The backdrop is ours, so glass and blur
// show it through. The picture is drawn again only when the theme, the dark flag, the size
// or the pixel density changed. Passive: no input. Main thread only; the symbols outlive it.
#include <QImage>
#include <QWidget>

#include "content/theme.hpp"

namespace vesk {

class SymbolIcons;

// The backdrop of `size` points with the theme's miniature fitted into it less `inset`,
// centred, at `devicePixelRatio` pixels per point.
QImage fittedPreviewImage(const Theme& theme, bool isDark, double inset, QSize size, double devicePixelRatio,
                          SymbolIcons& symbols);

class FittedThemePreview final : public QWidget {
 public:
  FittedThemePreview(Theme theme, bool isDark, double inset, SymbolIcons& symbols, QWidget* parent = nullptr);

  void setTheme(const Theme& theme, bool isDark);
  const Theme& theme() const { return theme_; }
  bool isDark() const { return isDark_; }
  // The scale the miniature is drawn at in the present size.
  double scale() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  Theme theme_;
  bool isDark_;
  double inset_;
  SymbolIcons& symbols_;
  QImage cached_;  // empty after any change
};

}  // namespace vesk
