/*
 * Breaks a text into lines with a QTextLayout, after giving it separators that the layout obeys.
 * limitedLines() asks for one line past the limit to learn whether the text goes on, and only then
 * shortens the last line.
 */
#include "ui/text_lines.hpp"

#include <algorithm>

#include <QFontMetrics>
#include <QTextLayout>

namespace vesk {

namespace {

const QChar kEllipsis(0x2026);

QString withoutTrailingBreak(QString line) {
  while (!line.isEmpty() && (line.back() == QChar::LineSeparator || line.back().isSpace())) line.chop(1);
  return line;
}

}  // namespace

QString withLineSeparators(QString text) {
  // The pair is replaced first; otherwise "a\r\nb" would get two separators and an empty line
  // between.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n').replace(u'\n', QChar::LineSeparator);
  return text;
}

QStringList limitedLines(const QString& text, const QFont& font, int width, int maxLines) {
  const QString laid = withLineSeparators(text);
  QTextLayout layout(laid, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  QStringList lines;
  bool more = false;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    if (lines.size() == maxLines) {
      more = true;
      break;
    }
    line.setLineWidth(std::max(width, 1));
    lines << laid.mid(line.textStart(), line.textLength());
  }
  layout.endLayout();
  for (QString& line : lines) line = withoutTrailingBreak(line);
  // With maxLines 0 the list is empty although more is set, and back() needs an element.
  if (more && !lines.isEmpty()) {
    const QFontMetrics metrics(font);
    QString last = lines.back();
    while (!last.isEmpty() && metrics.horizontalAdvance(last + kEllipsis) > width) last.chop(1);
    // A very narrow width can use up the whole line, leaving the ellipsis alone.
    lines.back() = withoutTrailingBreak(last) + kEllipsis;
  }
  return lines;
}

}  // namespace vesk
