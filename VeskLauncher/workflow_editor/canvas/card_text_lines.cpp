/*
 * Cuts a card's title to one line and its summary to at most two, using a text layout to find
 * where each summary line starts.
 */
#include "workflow_editor/canvas/card_text_lines.hpp"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>

namespace vesk {
namespace {

constexpr int kSummaryLines = 2;

}  // namespace

CardTextLines cardTextLines(const QString& title, const QString& summary, const QFont& titleFont,
                            const QFont& summaryFont, double width) {
  CardTextLines lines;
  lines.title = QFontMetricsF(titleFont).elidedText(title, Qt::ElideRight, width);
  const QFontMetricsF metrics(summaryFont);
  QTextLayout layout(summary, summaryFont);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);  // a long URL breaks too
  layout.setTextOption(option);
  layout.beginLayout();
  for (int i = 0; i < kSummaryLines; ++i) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    // The last line gets all the remaining text, not just what the layout put on it, because
    // elidedText adds "…" only to text wider than the line.
    if (i == kSummaryLines - 1)
      lines.summary << metrics.elidedText(summary.mid(line.textStart()), Qt::ElideRight, width);
    else lines.summary << summary.mid(line.textStart(), line.textLength());
  }
  layout.endLayout();
  // Callers can count on at least one summary line, even if empty.
  if (lines.summary.isEmpty()) lines.summary << QString();
  return lines;
}

}  // namespace vesk
