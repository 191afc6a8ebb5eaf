/*
 * Splits a pane of a given size into boxes, working from the bottom edge upwards: the metadata
 * table rests on the lower inset, the subtitle and title stack above it, and the hero gets the
 * height that is left. The caller passes the DetailFonts it will also draw with, since the boxes
 * fit only text in the fonts they were measured in.
 */
#include "launcher/chrome/detail_layout.hpp"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>

#include "launcher/paint/text_line.hpp"

namespace vesk {

namespace {

constexpr double kInsetX = 22;
constexpr double kInsetY = 18;
constexpr double kSpacing = 16;
constexpr double kTitleGap = 3;
constexpr double kRowGap = 7;
constexpr double kColumnGap = 18;

double lineHeight(const QFont& font) { return std::ceil(QFontMetricsF(font).height()); }

}  // namespace

DetailFonts::DetailFonts(const LauncherStyle& style)
    : title(style.font(19, QFont::DemiBold)), subtitle(style.font(12.5)), metadata(style.font(12.5)) {}

DetailLayout layoutDetail(const DetailContent& detail, const DetailFonts& fonts, const QSizeF& size) {
  DetailLayout layout;
  const double width = std::max(0.0, size.width() - 2 * kInsetX);
  const double titleHeight = lineHeight(fonts.title);
  const double subtitleHeight = detail.subtitle.empty() ? 0 : kTitleGap + lineHeight(fonts.subtitle);
  const double rowHeight = lineHeight(fonts.metadata);
  const auto rows = static_cast<double>(detail.metadata.size());
  // Rows have one gap fewer than their count: three rows 16 high take 3 * 16 + 2 * 7 = 62. Without
  // the test an empty table would come out as -7.
  const double tableHeight = rows > 0 ? rows * rowHeight + (rows - 1) * kRowGap : 0;

  double bottom = size.height() - kInsetY;
  double tableTop = bottom - tableHeight;
  double titleTop = (rows > 0 ? tableTop - kSpacing : bottom) - subtitleHeight - titleHeight;
  // In a pane too short for the text, titleTop moves up past the inset; the hero then gets height
  // 0, which paintHero skips.
  layout.hero = QRectF(kInsetX, kInsetY, width, std::max(0.0, titleTop - kSpacing - kInsetY));
  layout.title = QRectF(kInsetX, titleTop, width, titleHeight);
  if (!detail.subtitle.empty())
    layout.subtitle = QRectF(kInsetX, titleTop + titleHeight + kTitleGap, width, lineHeight(fonts.subtitle));

  double keyWidth = 0;
  // The widest key sets one column for all rows, with a point to spare so that rounding does not
  // elide it.
  for (const auto& row : detail.metadata)
    keyWidth = std::max(keyWidth, std::ceil(textWidth(QString::fromStdString(row.key), fonts.metadata)) + 1);
  keyWidth = std::min(keyWidth, width);
  double y = tableTop;
  for (std::size_t i = 0; i < detail.metadata.size(); ++i) {
    DetailLayout::MetadataRow row;
    row.key = QRectF(kInsetX, y, keyWidth, rowHeight);
    const double valueX = kInsetX + keyWidth + kColumnGap;
    // When the keys take the full width, the value would start 18 points beyond the right edge, so
    // its width is held at 0.
    row.value = QRectF(valueX, y, std::max(0.0, kInsetX + width - valueX), rowHeight);
    layout.metadata.push_back(row);
    y += rowHeight + kRowGap;
  }
  return layout;
}

}  // namespace vesk
