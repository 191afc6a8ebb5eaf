#include "workflow_editor/canvas/node_card.hpp"

#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include "settings/kit/kit_paint.hpp"
#include "workflow_editor/canvas/node_text.hpp"

namespace vesk {
namespace {

// At most `lines` lines of `text` wrapped to `width`, the last one cut with "…".
void drawWrapped(QPainter& painter, const QString& text, QPointF origin, double width, int lines) {
  const QFontMetricsF metrics(painter.font());
  QTextLayout layout(text, painter.font());
  layout.beginLayout();
  double y = origin.y();
  for (int i = 0; i < lines; ++i) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    const bool last = i == lines - 1;
    QString part = text.mid(line.textStart(), last ? -1 : line.textLength());
    if (last) part = metrics.elidedText(part, Qt::ElideRight, width);
    painter.drawText(QPointF(origin.x(), y + metrics.ascent()), part);
    y += metrics.height();
  }
  layout.endLayout();
}

}  // namespace

void NodeCard::paint(QPainter& painter, const QRectF& frame, const SettingsTokens& t, SymbolIcons& symbols) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(frame, 12, 12);
  QPainterPath shadow;
  shadow.addRoundedRect(frame.translated(0, 2), 12, 12);
  painter.fillPath(shadow, QColor(0, 0, 0, 31));
  painter.fillPath(shape, t.card);

  const QRectF inner = frame.adjusted(12, 10, -12, -10);
  const QRectF tile(inner.left(), inner.center().y() - 17, 34, 34);
  QPainterPath tilePath;
  tilePath.addRoundedRect(tile, 8, 8);
  painter.fillPath(tilePath, color);
  paintSymbolCentred(painter, symbols, std::string(node.kind.symbolName()), 17, tile, Qt::white);

  QFont titleFont = painter.font();
  titleFont.setPointSizeF(13);
  titleFont.setWeight(QFont::DemiBold);
  QFont summaryFont = painter.font();
  summaryFont.setPointSizeF(11);
  const QFontMetricsF titleMetrics(titleFont);
  const QFontMetricsF summaryMetrics(summaryFont);
  const QString title = QString::fromStdString(nodeTitle(node));
  const QString summary = QString::fromStdString(nodeSubtitle(node.kind));
  const double textLeft = tile.right() + 10;
  const double textWidth = std::max(0.0, inner.right() - textLeft);
  // The column is centred as a whole: one title line and the summary's one or two lines.
  const int summaryLines = summaryMetrics.horizontalAdvance(summary) > textWidth ? 2 : 1;
  const double columnHeight = titleMetrics.height() + 2 + summaryMetrics.height() * summaryLines;
  double y = inner.center().y() - columnHeight / 2;

  painter.setFont(titleFont);
  painter.setPen(t.fg);
  painter.drawText(QPointF(textLeft, y + titleMetrics.ascent()),
                   titleMetrics.elidedText(title, Qt::ElideRight, textWidth));
  y += titleMetrics.height() + 2;
  painter.setFont(summaryFont);
  painter.setPen(t.fg2);
  drawWrapped(painter, summary, QPointF(textLeft, y), textWidth, 2);

  if (isSelected)
    strokeInside(painter, frame, 12, t.acc, 2);
  else
    strokeInside(painter, frame, 12, t.ctlb, 0.5);
  painter.restore();
}

}  // namespace vesk
