/*
 * Draws a single line of text into a frame and shortens it with an ellipsis when it is too wide.
 * Plain lines leave the cutting to QFontMetricsF, which knows one font. Highlighted lines mix two
 * fonts, so they are measured by a QTextLayout that is laid out once in full and, if too wide,
 * again with the shortened text.
 */
#include "launcher/paint/text_line.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include "launcher/views/result_cell.hpp"

namespace vesk {

namespace {

const QString kEllipsis = QStringLiteral("\u2026");

QList<QTextLayout::FormatRange> formatsFor(const std::vector<TextRange>& highlights, int length,
                                           const QFont& highlightFont, const QColor& highlightColour) {
  QList<QTextLayout::FormatRange> formats;
  for (const auto& range : highlights) {
    // Ranges beginning at or past the end are dropped and those crossing it are trimmed: with
    // length 10, a range of 5 from 8 keeps 2 characters.
    if (range.start >= length) continue;
    QTextLayout::FormatRange format;
    format.start = range.start;
    format.length = std::min(range.length, length - range.start);
    format.format.setFont(highlightFont);
    format.format.setForeground(highlightColour);
    formats.append(format);
  }
  return formats;
}

// Lays the text out on one line and returns its natural width.
double layOut(QTextLayout& layout) {
  layout.beginLayout();
  QTextLine line = layout.createLine();
  // One column more than the text has characters, so the line never wraps and its natural width
  // covers the whole text.
  if (line.isValid()) line.setNumColumns(layout.text().size() + 1);
  layout.endLayout();
  return line.isValid() ? line.naturalTextWidth() : 0;
}

}  // namespace

double textWidth(const QString& text, const QFont& font) { return QFontMetricsF(font).horizontalAdvance(text); }

void drawTextLine(QPainter& painter, const QString& text, const QFont& font, const QColor& colour, const QRectF& frame,
                  Qt::TextElideMode elide, Qt::Alignment alignment) {
  if (frame.width() <= 0 || text.isEmpty()) return;
  const QFontMetricsF metrics(font);
  const QString shown = metrics.elidedText(text, elide, frame.width());
  painter.save();
  painter.setFont(font);
  painter.setPen(colour);
  painter.drawText(frame, static_cast<int>(alignment | Qt::AlignVCenter | Qt::TextSingleLine), shown);
  painter.restore();
}

void drawHighlightedLine(QPainter& painter, const QString& text, const QFont& font, const QColor& colour,
                         const QFont& highlightFont, const QColor& highlightColour,
                         const std::vector<TextRange>& highlights, const QRectF& frame) {
  if (frame.width() <= 0 || text.isEmpty()) return;
  QString shown = text;
  QTextLayout layout(shown, font);
  layout.setFormats(formatsFor(highlights, shown.size(), highlightFont, highlightColour));
  if (layOut(layout) > frame.width()) {
    // Keep the characters that fit before the ellipsis, cut at a character boundary.
    const double room = std::max(0.0, frame.width() - textWidth(kEllipsis, font));
    // The nearest gap between characters may lie right of the room, so the loop below steps back
    // until the cut fits. A frame narrower than the ellipsis leaves room 0.
    int cut = layout.lineAt(0).xToCursor(room, QTextLine::CursorBetweenCharacters);
    while (cut > 0 && layout.lineAt(0).cursorToX(cut) > room) --cut;
    // Cursor positions count UTF-16 units; moving back to a grapheme boundary keeps surrogate
    // pairs and combining marks whole.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    graphemes.setPosition(cut);
    if (!graphemes.isAtBoundary()) cut = std::max(0, static_cast<int>(graphemes.toPreviousBoundary()));
    shown = text.left(cut) + kEllipsis;
    layout.clearLayout();
    layout.setText(shown);
    // Clipped to the cut, not to the new text, so the ellipsis keeps the base font its width was
    // measured in.
    layout.setFormats(formatsFor(highlights, cut, highlightFont, highlightColour));
    layOut(layout);
  }
  const QTextLine line = layout.lineAt(0);
  painter.save();
  painter.setPen(colour);
  const double y = frame.top() + (frame.height() - line.height()) / 2;
  layout.draw(&painter, QPointF(frame.left(), y));
  painter.restore();
}

}  // namespace vesk
