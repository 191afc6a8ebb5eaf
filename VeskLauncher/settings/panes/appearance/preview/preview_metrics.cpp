/*
 * Derives the miniature's layout from a theme's stored numbers. The row height comes first, since
 * icon side and results height build on it; naturalSize adds the parts up and fittedScale fits
 * that size into a space. The content painter repeats these distances, so both must change
 * together.
 */
#include "settings/panes/appearance/preview/preview_metrics.hpp"

#include <algorithm>
#include <cmath>

namespace vesk {

namespace {

constexpr double kSeparator = 1;
constexpr double kFooter = 30;
constexpr double kListInset = 4;
constexpr double kListHeader = 28;
constexpr double kListSpare = 10;

}  // namespace

double previewRowHeight(const Theme& theme) {
  // A title of 14 with a subtitle of 11 needs 35, so a stored row height of 30 is raised to 35.
  const double texts = theme.titleFontSize + (theme.showsSubtitles ? theme.subtitleFontSize + 10 : 10);
  return std::max(theme.rowHeight, texts);
}

double previewIconSide(const Theme& theme) { return std::min(theme.iconSize, previewRowHeight(theme) - 6); }

double previewSearchHeight(const Theme& theme) { return std::max(theme.searchFontSize + 32, 58.0); }

double previewResultsHeight(const Theme& theme) {
  return previewRowHeight(theme) * kPreviewRowCount + kListInset + kListHeader + kListSpare;
}

double previewListWidth(const Theme& theme) { return theme.width * 350 / 900; }

PreviewSize naturalSize(const Theme& theme) {
  return {theme.width, previewSearchHeight(theme) + kSeparator + previewResultsHeight(theme) + kSeparator + kFooter};
}

double fittedScale(double width, double height, double inset, PreviewSize natural) {
  // The negated tests also catch NaN, and they keep the divisions below from dividing by zero.
  if (!(natural.width > 0) || !(natural.height > 0)) return kMinimumPreviewScale;
  // The tighter side decides: 900 × 400 in 490 × 300 with inset 20 gives min(0.5, 0.65) = 0.5.
  const double scale = std::min((width - 2 * inset) / natural.width, (height - 2 * inset) / natural.height);
  if (!std::isfinite(scale)) return kMinimumPreviewScale;
  return std::max(kMinimumPreviewScale, scale);
}

}  // namespace vesk
