#pragma once
// One theme of the gallery: its miniature over the backdrop in a rounded 140-point area,
// ringed in the accent colour when it is the active theme, and below it the theme's name,
// a check mark when active, and the material label. A click anywhere on the card chooses
// the theme; a secondary click opens its menu. The miniature is drawn again only when the
// theme, the dark flag, the size or the pixel density change. Main thread only; the symbols
// outlive it.
#include <functional>
#include <memory>

#include <QImage>
#include <QWidget>

#include "settings/panes/appearance/gallery/gallery_actions.hpp"

class QMenu;

namespace vesk {

class SymbolIcons;

// How a card's caption line is shared between the name (left, with the check mark after it
// when selected) and the material label (right): the name first, whole when it fits, the
// label in what is left; each is cut with an ellipsis when given less than its width. The
// label keeps at least kLeastMaterialWidth while it is wider than that. Pure.
struct CaptionWidths {
  double name = 0;
  double material = 0;
  bool operator==(const CaptionWidths&) const = default;
};
inline constexpr double kLeastMaterialWidth = 40;
inline constexpr double kCaptionSpacing = 10;  // between the name (or its check) and the label
CaptionWidths captionWidths(double caption, double checkRoom, double nameWidth, double materialWidth);

class ThemeCard final : public QWidget {
 public:
  static constexpr int kPreviewHeight = 140;
  static constexpr double kPreviewInset = 14;

  ThemeCard(Theme theme, bool isSelected, bool isDark, SymbolIcons& symbols, QWidget* parent = nullptr);

  // Called with the card's theme id and what the user chose.
  std::function<void(const std::string& id, CardAction action)> onAction;

  void setTheme(const Theme& theme, bool isSelected, bool isDark);
  const Theme& theme() const { return theme_; }
  bool isSelected() const { return isSelected_; }
  bool isDark() const { return isDark_; }
  // The menu of the secondary click, its actions wired to onAction.
  std::unique_ptr<QMenu> makeMenu();
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  Theme theme_;
  bool isSelected_;
  bool isDark_;
  SymbolIcons& symbols_;
  QImage miniature_;  // empty after any change
};

}  // namespace vesk
