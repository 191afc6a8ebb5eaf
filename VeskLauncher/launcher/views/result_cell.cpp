/*
 * Turns items, headers and the style into cells of ready texts, fonts and colours, and then cells
 * into frames. The two steps are separate: configuring needs the item and the theme, while layout
 * needs only the finished cell and the row's size. Cell frames therefore start at the row's own
 * origin, and whoever paints them has to shift them to the row's place.
 */
#include "launcher/views/result_cell.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include <QFontMetricsF>
#include <QTextBoundaryFinder>

namespace vesk {

namespace {

constexpr double kLeftInset = 16;
constexpr double kRightInset = 18;
constexpr double kIconGap = 10;
constexpr double kTemplateIconLimit = 20;

// The width a one-line label asks for: its text plus a little air, whole points.
double naturalWidth(const QString& text, const QFont& font) {
  // An advance of 40.3 becomes 44.3, is rounded up to 45 and ends as 47.
  return std::ceil(QFontMetricsF(font).horizontalAdvance(text) + 4) + 2;
}

double textHeight(const QFont& font) { return std::ceil(QFontMetricsF(font).height()); }

}  // namespace

double lineHeight(const launcher::ListRow* line, const Theme& theme) {
  if (line && line->asHeader()) return kHeaderHeight;
  // NaN counts as no height of the theme's own and gives 32; a theme height of 20 also gives 32,
  // and 44 stays 44.
  return std::isnan(theme.rowHeight) ? kMinimumItemHeight : std::max(kMinimumItemHeight, theme.rowHeight);
}

double resultIconSize(const Theme& theme) {
  if (theme.rowHeight <= 32) return std::min(theme.iconSize, 24.0);
  // A row height of 44 with a theme icon size of 40 gives 36. The argument order matters for a NaN
  // row height: std::min then returns its first argument, the theme's icon size.
  return std::min(theme.iconSize, theme.rowHeight - 8);
}

std::vector<TextRange> highlightRanges(const QString& text, const std::vector<std::uint32_t>& indices) {
  std::vector<TextRange> ranges;
  if (indices.empty()) return ranges;
  // The set sorts the indices and drops duplicates, so callers may pass them in any order; its
  // last element tells the loop below when to stop.
  const std::set<std::uint32_t> wanted(indices.begin(), indices.end());
  // Indices count graphemes while ranges count UTF-16 units. For "a", an emoji of two units and
  // "b", the boundaries are 1, 3 and 4, so indices 1 and 2 give {1, 2} and {3, 1}. Adjacent ranges
  // are not merged.
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
  int start = 0;
  std::uint32_t index = 0;
  for (int end = graphemes.toNextBoundary(); end != -1 && index <= *wanted.rbegin(); end = graphemes.toNextBoundary()) {
    if (wanted.contains(index)) ranges.push_back({start, end - start});
    start = end;
    ++index;
  }
  return ranges;
}

ResultCell configureResultCell(const SearchItem& item, const std::vector<std::uint32_t>& highlight,
                               const std::optional<std::string>& label, bool isSelected, const LauncherStyle& style,
                               LauncherIcon icon) {
  const ThemePalette& palette = style.palette;
  ResultCell cell;
  cell.iconSize = resultIconSize(style.theme);
  // Has to read isTemplate before the icon is moved into the cell below.
  if (icon.isTemplate) cell.iconSize = std::min(cell.iconSize, kTemplateIconLimit);
  cell.icon = std::move(icon);
  cell.iconTint = toQColor(palette.subtitle);
  // Invalid items are dimmed, except actions, which keep full opacity.
  cell.iconOpacity = (!item.isValid && item.kind != ItemKind::action) ? 0.7 : 1.0;
  cell.titleColour = toQColor(isSelected ? palette.selectionTitle : palette.title);
  cell.highlightColour = toQColor(palette.highlight);
  cell.title = QString::fromStdString(item.title).replace(u'\n', u' ');
  cell.titleFont = style.font(style.theme.titleFontSize, QFont::Normal);
  cell.highlightFont = style.font(style.theme.titleFontSize, QFont::DemiBold);
  // Needs cell.title set already: the ranges point into the text as drawn, after line feeds were
  // replaced.
  cell.highlights = highlightRanges(cell.title, highlight);
  cell.label = label ? QString::fromStdString(*label) : QString();
  cell.labelFont = style.font(11.5, QFont::Normal);
  cell.labelColour = toQColor(palette.shortcut);
  return cell;
}

ResultCellLayout layoutResultCell(const ResultCell& cell, const QSizeF& size) {
  const double height = size.height();
  const double width = size.width();
  ResultCellLayout layout;
  // Icons smaller than 24 are centred in a column of 24, so one of 20 sits at x 18 and its title
  // still starts at 50 (16 + 24 + 10). A larger icon widens the column and moves the title right.
  const double column = std::max(24.0, cell.iconSize);
  layout.icon =
      QRectF(kLeftInset + (column - cell.iconSize) / 2, (height - cell.iconSize) / 2, cell.iconSize, cell.iconSize);

  const double labelWidth =
      cell.label.isEmpty() ? 0 : std::min(kLabelMaxWidth, naturalWidth(cell.label, cell.labelFont));
  const double labelHeight = textHeight(cell.labelFont);
  layout.label = QRectF(width - kRightInset - labelWidth, (height - labelHeight) / 2, labelWidth, labelHeight);

  const double titleX = kLeftInset + column + kIconGap;
  // The gap is given back when there is no label. In a row 350 wide, a label of 47 starts at 285
  // and the title runs from 50 to 275; without a label it runs to 332.
  const double titleRight = layout.label.left() - (labelWidth > 0 ? kIconGap : 0);
  const double titleHeight = textHeight(cell.titleFont);
  layout.title = QRectF(titleX, (height - titleHeight) / 2, std::max(0.0, titleRight - titleX), titleHeight);
  return layout;
}

HeaderCell configureHeaderCell(const std::string& title, const std::optional<std::string>& hint,
                               const LauncherStyle& style) {
  HeaderCell cell;
  cell.title = QString::fromStdString(title);
  cell.titleFont = style.font(11, QFont::DemiBold);
  cell.titleFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.22);
  cell.hint = hint ? QString::fromStdString(*hint) : QString();
  cell.hintHidden = !hint.has_value();
  cell.hintFont = style.font(11, QFont::Normal);
  cell.colour = toQColor(style.palette.shortcut);
  return cell;
}

// Header text sits 4 points above the line's bottom edge, the hint 10 points after the
// title; the title never takes more than the width less 38.
HeaderCellLayout layoutHeaderCell(const HeaderCell& cell, const QSizeF& size) {
  const double height = textHeight(cell.titleFont);
  const double top = size.height() - 4 - height;
  // The 38 is the 20 left of the title plus 18 at the right edge. At a width of 350 the title
  // stops at 312 wide, which leaves the hint a width of 0.
  const double titleWidth = std::min(naturalWidth(cell.title, cell.titleFont), size.width() - 38);
  HeaderCellLayout layout;
  layout.title = QRectF(20, top, std::max(0.0, titleWidth), height);
  const double hintX = layout.title.right() + 10;
  layout.hint = QRectF(hintX, top, std::max(0.0, size.width() - 18 - hintX), height);
  return layout;
}

// A row of 350 by 44 at the origin gives 334 by 42 at (8, 1).
QRectF selectionRect(const QRectF& row) { return row.adjusted(8, 1, -8, -1); }

}  // namespace vesk
