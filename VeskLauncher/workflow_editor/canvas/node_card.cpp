/*
 * Paints a workflow node as a rounded card from back to front: shadow, card fill, icon tile with
 * its symbol, text column, border. The title and summary come from the node's text functions, and
 * cardTextLines cuts them to the width left beside the tile. The painter's state is saved and
 * restored around the drawing, so the caller's font, pen and hints survive.
 */
#include "workflow_editor/canvas/node_card.hpp"

#include <QPainter>
#include <QPainterPath>

#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "workflow_editor/canvas/card_text_lines.hpp"
#include "workflow_editor/canvas/node_text.hpp"

namespace vesk {

void NodeCard::paint(QPainter& painter, const QRectF& frame, const SettingsTokens& t, SymbolIcons& symbols) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(frame, 12, 12);
  QPainterPath shadow;
  shadow.addRoundedRect(frame.translated(0, 2), 12, 12);
  painter.fillPath(shadow, QColor(0, 0, 0, 31));
  painter.fillPath(shape, t.card);

  // In a 200 x 72 frame at the origin, inner spans 12 to 188 across, the tile 12 to 46 and the
  // text 56 to 188, which leaves 132 for the lines.
  const QRectF inner = frame.adjusted(12, 10, -12, -10);
  const QRectF tile(inner.left(), inner.center().y() - 17, 34, 34);
  QPainterPath tilePath;
  tilePath.addRoundedRect(tile, 8, 8);
  painter.fillPath(tilePath, color);
  paintSymbolCentred(painter, symbols, std::string(node.kind.symbolName()), 17, tile, Qt::white);

  const QFont titleFont = kitFont(textSize::body, QFont::DemiBold);
  const QFont summaryFont = kitFont(textSize::caption);
  const QFontMetricsF titleMetrics(titleFont);
  const QFontMetricsF summaryMetrics(summaryFont);
  const double textLeft = tile.right() + 10;
  // Clamped so that a frame too narrow for any text gives a width of zero, not a negative one.
  const double textWidth = std::max(0.0, inner.right() - textLeft);
  const auto lines = cardTextLines(QString::fromStdString(nodeTitle(node)),
                                   QString::fromStdString(nodeSubtitle(node.kind)), titleFont, summaryFont, textWidth);
  // The column is centred as a whole: one title line and the summary's one or two lines.
  const double columnHeight = titleMetrics.height() + 2 + summaryMetrics.height() * double(lines.summary.size());
  double y = inner.center().y() - columnHeight / 2;

  painter.setFont(titleFont);
  painter.setPen(t.fg);
  // drawText takes a baseline, so the ascent is added to the line's top.
  painter.drawText(QPointF(textLeft, y + titleMetrics.ascent()), lines.title);
  y += titleMetrics.height() + 2;
  painter.setFont(summaryFont);
  painter.setPen(t.fg2);
  for (const auto& line : lines.summary) {
    painter.drawText(QPointF(textLeft, y + summaryMetrics.ascent()), line);
    y += summaryMetrics.height();
  }

  if (isSelected) strokeInside(painter, frame, 12, t.acc, 2);
  else strokeInside(painter, frame, 12, t.ctlb, 0.5);
  painter.restore();
}

}  // namespace vesk
