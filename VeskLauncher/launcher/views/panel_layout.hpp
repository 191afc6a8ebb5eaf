#pragma once
// Where every part of the launcher panel sits, computed from the content's size and the
// natural sizes of the parts whose size depends on their text: a 58-point search row at the
// top (icon, mode chip, field, result count), a line, the result list at the left with the
// detail pane beside it, and a 38-point footer under a line. Qt coordinates (top left).
// Pure; any thread.
#include <optional>

#include <QRectF>
#include <QSizeF>

namespace vesk::launcher {

struct PanelLayoutInput {
  QSizeF content;
  std::optional<QSizeF> chip;        // the mode chip's natural size; nothing while hidden
  std::optional<QSizeF> countLabel;  // the result count's size; nothing while hidden
  double fieldHeight = 0;
  // How far above the field's top-to-bottom centre the centre of its capitals lies, so that
  // typed capitals sit on the search row's centre line.
  double capitalsRaise = 0;
};

struct PanelLayout {
  QRectF searchIcon;
  std::optional<QRectF> chip;
  QRectF countLabel;  // empty while hidden
  QRectF searchField;
  QRectF separator;
  QRectF list;
  QRectF listDivider;
  QRectF detail;
  QRectF footerSeparator;
  QRectF footer;
};

inline constexpr double kSearchRowHeight = 58;
inline constexpr double kFooterHeight = 38;
inline constexpr double kMinimumFieldWidth = 40;

PanelLayout panelLayout(const PanelLayoutInput& input);

}  // namespace vesk::launcher
