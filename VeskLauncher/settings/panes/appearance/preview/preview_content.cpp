/*
 * Draws the contents of the miniature panel from top to bottom in unscaled points.
 * paintPreviewContent keeps a running `y` and calls the search, row and detail painters, which
 * place their parts inside the box they are given. Right-hand texts are measured first, and the
 * text to their left gets what remains. Text goes through drawLine, which elides it and skips
 * boxes without width, so narrow themes lose text instead of overlapping it. The heights used here
 * have to agree with those in the metrics, which size the panel.
 */
#include "settings/panes/appearance/preview/preview_content.hpp"

#include <algorithm>

#include <QFontMetricsF>
#include <QPainter>

#include "settings/panes/appearance/preview/drop_shadow.hpp"
#include "settings/panes/appearance/preview/highlight_runs.hpp"
#include "settings/panes/appearance/preview/preview_font.hpp"
#include "settings/panes/appearance/preview/preview_metrics.hpp"
#include "settings/panes/appearance/preview/sample_rows.hpp"
#include "ui/kit_paint.hpp"
#include "ui/theme/launcher_style.hpp"

namespace vesk {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// Measured against the painter's own device, since the same font can have other metrics at another
// resolution.
double textWidth(QPainter& painter, const QFont& font, const QString& text) {
  return QFontMetricsF(font, painter.device()).horizontalAdvance(text);
}

double lineHeight(QPainter& painter, const QFont& font) { return QFontMetricsF(font, painter.device()).height(); }

// One line of text in `box`, cut with "…" at its end when it does not fit.
void drawLine(QPainter& painter, const QRectF& box, const QFont& font, const QColor& colour, const QString& text,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
  // Callers subtract their way to a width and may end at zero or below; such a line is simply left
  // out.
  if (box.width() <= 0) return;
  const QString shown = QFontMetricsF(font, painter.device()).elidedText(text, Qt::ElideRight, box.width());
  painter.setFont(font);
  painter.setPen(colour);
  painter.drawText(box, static_cast<int>(alignment | Qt::TextSingleLine), shown);
}

// The corners never rounder than half the shorter side.
void fillRoundedRect(QPainter& painter, const QRectF& box, double radius, const QColor& colour) {
  // The outer max keeps the radius at 0 or more, also for a box whose width or height is negative.
  fillRounded(painter, box, std::max(0.0, std::min(radius, std::min(box.width(), box.height()) / 2)), colour);
}

// A symbol `size` points high (at least 1) in the middle of `box`.
void drawSymbol(QPainter& painter, SymbolIcons& symbols, const std::string& name, double size, const QRectF& box,
                const QColor& colour) {
  paintSymbolCentred(painter, symbols, name, std::max(1.0, size), box, colour);
}

// A shadow under a rounded tile, `sigma` and `offset` in points.
void tileShadow(QPainter& painter, const QRectF& tile, double radius, double sigma, QPointF offset,
                const QColor& colour) {
  // Pixels per point, read from the horizontal scale alone: this relies on a painter scaled
  // equally both ways and not rotated.
  const double scale = painter.deviceTransform().m11();
  if (scale <= 0) return;
  // At least one pixel each way, because a QImage with a zero side is null and cannot be painted
  // on.
  const QSize pixels(std::max(1, qRound(tile.width() * scale)), std::max(1, qRound(tile.height() * scale)));
  QImage layer(pixels, QImage::Format_ARGB32_Premultiplied);
  layer.fill(Qt::transparent);
  {
    QPainter shape(&layer);
    shape.setRenderHint(QPainter::Antialiasing);
    shape.scale(scale, scale);
    // Only the alpha of this shape matters; dropShadow replaces the black with `colour`.
    fillRoundedRect(shape, QRectF(QPointF(), tile.size()), radius, Qt::black);
  }
  // Three sigmas hold nearly all of the blur, plus one spare pixel. A sigma of 4.5 at scale 0.5
  // gives 2.25 pixels, so 6.75 rounds up to 7 and the margin is 8.
  const int margin = static_cast<int>(std::ceil(sigma * scale * 3)) + 1;
  const QImage shadow = dropShadow(layer, colour, sigma * scale, margin);
  // The margin is converted back to points and taken off the position, so the shape inside the
  // shadow image lands on the tile plus `offset`.
  const QRectF target(tile.topLeft() + offset - QPointF(margin / scale, margin / scale),
                      QSizeF(shadow.width() / scale, shadow.height() / scale));
  painter.drawImage(target, shadow);
}

void paintSearchRow(QPainter& painter, const Theme& theme, const ThemePalette& palette, SymbolIcons& symbols) {
  const double height = previewSearchHeight(theme);
  const double glyph = theme.searchFontSize * 0.85;
  double x = 22;
  drawSymbol(painter, symbols, "magnifyingglass", glyph, QRectF(x, 0, std::max(1.0, glyph), height),
             toQColor(palette.placeholder));
  // Uses the same minimum of 1 as the symbol's box, so the query keeps its 12-point gap even for a
  // tiny font size.
  x += std::max(1.0, glyph) + 12;
  const QFont countFont = previewFont(theme, 12);
  const double countWidth = textWidth(painter, countFont, preview_text::resultCount);
  // The count is placed from the right edge first, because the query's width depends on where it
  // starts.
  const double countLeft = theme.width - 22 - countWidth;
  // The extra point of width keeps rounding in the text measurement from eliding a text that fits
  // exactly.
  drawLine(painter, QRectF(countLeft, 0, countWidth + 1, height), countFont, toQColor(palette.shortcut),
           preview_text::resultCount);
  // The query ends 12 points before the count. With a search size of 20 the glyph is 17 wide, so
  // the query starts at 22 + 17 + 12 = 51.
  drawLine(painter, QRectF(x, 0, countLeft - 12 - x, height), previewFont(theme, theme.searchFontSize),
           toQColor(palette.searchText), preview_text::query);
}

// Places the icon from the left and the trailing label from the right, then fits title and
// subtitle between them. The first row is the one painted as selected.
void paintRow(QPainter& painter, const Theme& theme, const ThemePalette& palette, SymbolIcons& symbols, int index,
              const SampleRow& row, const QRectF& box) {
  const double h = box.height();
  const QRectF background = box.adjusted(8, 1, -8, -1);
  if (index == 0) {
    // The theme's selection opacity is capped at 0.25; a fainter one is kept as it is.
    fillRoundedRect(painter, background, std::min(h * 0.5 - 2, 11.0),
                    withOpacity(palette.selectionBackground, std::min(palette.selectionBackground.alpha, 0.25)));
  }
  // Small or hand-edited themes can give an icon side of zero or less, so the tile keeps at least
  // one point.
  const double side = std::max(1.0, previewIconSide(theme));
  const QRectF tile(box.left() + 16, box.center().y() - side / 2, side, side);
  fillRoundedRect(painter, tile, side * 0.25, toQColor(row.tile));
  drawSymbol(painter, symbols, row.symbol, side * 0.55, tile, Qt::white);

  const QFont trailingFont = previewFont(theme, 11.5);
  const QString trailing = qs(trailingLabel(theme, index, row));
  const double trailingWidth = textWidth(painter, trailingFont, trailing);
  const double right = box.right() - 18;
  drawLine(painter, QRectF(right - trailingWidth, box.top(), trailingWidth + 1, h), trailingFont,
           toQColor(palette.shortcut), trailing);

  const double left = tile.right() + 10;
  // Space between the icon and the trailing label, less 24 points of gaps. In a list 350 wide with
  // a 32-point icon and a 30-point label, `left` is 58 and `right` 332, which leaves 332 - 30 - 24
  // - 58 = 220.
  const double available = right - trailingWidth - 10 - 4 - 10 - left;
  const QFont matchedFont = previewFont(theme, theme.titleFontSize, QFont::DemiBold);
  const QFont restFont = previewFont(theme, theme.titleFontSize);
  const QFont subtitleFont = previewFont(theme, theme.subtitleFontSize);
  const double titleHeight = lineHeight(painter, restFont);
  // The texts are centred as one block, so without subtitles the title alone sits in the middle of
  // the row.
  const double stack = theme.showsSubtitles ? titleHeight + 1 + lineHeight(painter, subtitleFont) : titleHeight;
  const double top = box.center().y() - stack / 2;

  // A highlight of 3 splits "Firefox ESR" into "Fir" and "efox ESR".
  const HighlightRuns runs = highlightRuns(qs(row.title), row.highlight);
  // The bold part is measured in its own font, because the rest has to start exactly where it
  // ends. When it fills the whole width, the rest is not drawn.
  const double matchedWidth = std::min(available, textWidth(painter, matchedFont, runs.matched));
  drawLine(painter, QRectF(left, top, matchedWidth, titleHeight), matchedFont, toQColor(palette.highlight),
           runs.matched);
  if (matchedWidth < available) {
    drawLine(painter, QRectF(left + matchedWidth, top, available - matchedWidth, titleHeight), restFont,
             toQColor(palette.title), runs.rest);
  }
  if (theme.showsSubtitles) {
    drawLine(painter, QRectF(left, top + titleHeight + 1, available, lineHeight(painter, subtitleFont)), subtitleFont,
             toQColor(palette.subtitle), qs(row.detail));
  }
}

// The texts take their heights first and the hero area gets what remains, so the lines stay at the
// bottom of the pane for any results height that has room for them.
void paintDetail(QPainter& painter, const Theme& theme, const ThemePalette& palette, SymbolIcons& symbols,
                 const QRectF& pane) {
  const QRectF inner = pane.adjusted(22, 16, -22, -16);
  const QFont titleFont = previewFont(theme, 17, QFont::DemiBold);
  const QFont subtitleFont = previewFont(theme, 12);
  const double titleHeight = lineHeight(painter, titleFont);
  const double subtitleHeight = lineHeight(painter, subtitleFont);
  const double heroHeight = std::max(0.0, inner.height() - 10 - titleHeight - 10 - subtitleHeight);
  const QRectF hero(inner.left(), inner.top(), inner.width(), heroHeight);
  // Six per cent of the title's own opacity, so the area follows light and dark palettes without a
  // colour of its own.
  fillRoundedRect(painter, hero, 18, withOpacity(palette.title, palette.title.alpha * 0.06));
  const QRectF tile(hero.center() - QPointF(36, 36), QSizeF(72, 72));
  // The pane shows the selected row, so its tile takes the first sample's colour.
  const ThemeColor& tileColour = sampleRows().front().tile;
  // Painted before the tile, which then covers all but the shadow's soft edge.
  tileShadow(painter, tile, 17, 9.0 / 2, QPointF(0, 3), QColor::fromRgbF(0, 0, 0, 0.2f));
  fillRoundedRect(painter, tile, 17, toQColor(tileColour));
  drawSymbol(painter, symbols, "safari", 40, tile, Qt::white);
  const double textTop = hero.bottom() + 10;
  drawLine(painter, QRectF(inner.left(), textTop, inner.width(), titleHeight), titleFont, toQColor(palette.title),
           preview_text::detailTitle);
  drawLine(painter, QRectF(inner.left(), textTop + titleHeight + 10, inner.width(), subtitleHeight), subtitleFont,
           toQColor(palette.subtitle), QString::fromUtf8(preview_text::detailSubtitle));
}

}  // namespace

// `y` moves down by the parts naturalSize adds up: search row, 1, results, 1 and the 30-point
// footer. Changing a height here without the metrics leaves a gap or pushes the footer out of the
// frame.
void paintPreviewContent(QPainter& painter, const Theme& theme, const ThemePalette& palette, SymbolIcons& symbols) {
  const double width = theme.width;
  const QColor separator = toQColor(palette.separator);
  paintSearchRow(painter, theme, palette, symbols);

  double y = previewSearchHeight(theme);
  painter.fillRect(QRectF(0, y, width, 1), separator);
  y += 1;

  const double results = previewResultsHeight(theme);
  const double list = previewListWidth(theme);
  // The header's box ends 28 points below the separator, 4 above the first row.
  drawLine(painter, QRectF(20, y + 4, list - 20, 24), previewFont(theme, 11, QFont::DemiBold),
           toQColor(palette.shortcut), preview_text::sectionHeader, Qt::AlignLeft | Qt::AlignBottom);
  const double rowHeight = previewRowHeight(theme);
  const auto& rows = sampleRows();
  for (int index = 0; index < static_cast<int>(rows.size()); ++index) {
    // The 32 points above the rows are the metrics' 4-point inset and 28-point header. The number
    // of samples must match kPreviewRowCount, or the rows no longer fill the results area.
    paintRow(painter, theme, palette, symbols, index, rows[static_cast<std::size_t>(index)],
             QRectF(0, y + 32 + index * rowHeight, list, rowHeight));
  }
  painter.fillRect(QRectF(list, y, 1, results), separator);
  // The pane starts after the 1-point divider: at width 900 the list takes 350 and the pane 549.
  paintDetail(painter, theme, palette, symbols, QRectF(list + 1, y, width - list - 1, results));
  y += results;

  painter.fillRect(QRectF(0, y, width, 1), separator);
  y += 1;
  const QColor shortcut = toQColor(palette.shortcut);
  const QFont rightFont = previewFont(theme, 11);
  const QString right = QString::fromStdString(previewFooterRight());
  const double rightWidth = textWidth(painter, rightFont, right);
  drawLine(painter, QRectF(width - 16 - rightWidth, y, rightWidth + 1, 30), rightFont, shortcut, right);
  // Ends 10 points before the right-hand text. With width 900 and that text 150 wide, the box is
  // 900 - 16 - 150 - 10 - 20 = 704 wide.
  drawLine(painter, QRectF(20, y, width - 16 - rightWidth - 10 - 20, 30), previewFont(theme, 12), shortcut,
           preview_text::footerLeft);
}

}  // namespace vesk
