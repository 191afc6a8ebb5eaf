#pragma once
// How one line of the result table looks, worked out as plain values before anything is
// painted: a result row (icon, title with its matched characters, right-hand label) and a
// section header (title, hint), with the sizes and frames of their parts. Main thread only
// (fonts and colours need the application).
#include <optional>
#include <string>
#include <vector>

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

#include "launcher/rows/list_row.hpp"
#include "platform/launcher_icon.hpp"
#include "ui/theme/launcher_style.hpp"

namespace vesk {

inline constexpr double kHeaderHeight = 28;
inline constexpr double kMinimumItemHeight = 32;
inline constexpr double kLabelMaxWidth = 120;

// 28 for a header; the larger of 32 and the theme's row height for an item or no line.
double lineHeight(const launcher::ListRow* line, const Theme& theme);
// The icon size of a result row: up to 24 in rows of 32 or less, else up to the row's height
// less 8, never above the theme's icon size.
double resultIconSize(const Theme& theme);

// A run of UTF-16 code units of a title.
struct TextRange {
  int start = 0;
  int length = 0;
  bool operator==(const TextRange&) const = default;
};
// The UTF-16 ranges of the user-perceived characters at `indices` (counted from 0);
// indices past the end are ignored.
std::vector<TextRange> highlightRanges(const QString& text, const std::vector<std::uint32_t>& indices);

struct ResultCell {
  LauncherIcon icon;
  double iconSize = 24;
  double iconOpacity = 1;
  QColor iconTint;  // for template icons
  QString title;    // line feeds shown as spaces
  QFont titleFont;
  QFont highlightFont;
  QColor titleColour;
  QColor highlightColour;
  std::vector<TextRange> highlights;
  QString label;  // empty: no label
  QFont labelFont;
  QColor labelColour;
};

ResultCell configureResultCell(const SearchItem& item, const std::vector<std::uint32_t>& highlight,
                               const std::optional<std::string>& label, bool isSelected, const LauncherStyle& style,
                               LauncherIcon icon);

struct ResultCellLayout {
  QRectF icon;
  QRectF title;
  QRectF label;  // zero width when there is no label
};
ResultCellLayout layoutResultCell(const ResultCell& cell, const QSizeF& size);

struct HeaderCell {
  QString title;
  QFont titleFont;  // semibold, letter spacing 0.22
  QString hint;
  bool hintHidden = true;
  QFont hintFont;
  QColor colour;
};

HeaderCell configureHeaderCell(const std::string& title, const std::optional<std::string>& hint,
                               const LauncherStyle& style);

struct HeaderCellLayout {
  QRectF title;
  QRectF hint;
};
HeaderCellLayout layoutHeaderCell(const HeaderCell& cell, const QSizeF& size);

// The selected row's background: the row inset 8 across and 1 down, corner radius 11.
QRectF selectionRect(const QRectF& row);
inline constexpr double kSelectionRadius = 11;

}  // namespace vesk
