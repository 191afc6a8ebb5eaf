#include "settings/panes/agents/limited_lines_label.hpp"

#include <algorithm>

#include <QPainter>
#include <QTextLayout>

#include "ui/line_separators.hpp"
#include "ui/settings_tokens.hpp"

namespace vesk {

namespace {

const QChar kEllipsis(0x2026);

QString withoutTrailingBreak(QString line) {
  while (!line.isEmpty() && (line.back() == QChar::LineSeparator || line.back().isSpace())) line.chop(1);
  return line;
}

}  // namespace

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
  if (more && !lines.isEmpty()) {
    const QFontMetrics metrics(font);
    QString last = lines.back();
    while (!last.isEmpty() && metrics.horizontalAdvance(last + kEllipsis) > width) last.chop(1);
    lines.back() = withoutTrailingBreak(last) + kEllipsis;
  }
  return lines;
}

LimitedLinesLabel::LimitedLinesLabel(const QString& text, QColor SettingsTokens::*colour, const QFont& font,
                                     int maxLines, QWidget* parent)
    : QWidget(parent), text_(text), colour_(colour), maxLines_(maxLines) {
  setFont(font);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

QStringList LimitedLinesLabel::shownLines() const {
  return limitedLines(text_, font(), contentsRect().width(), maxLines_);
}

int LimitedLinesLabel::heightForWidth(int width) const {
  const auto lines = std::max<qsizetype>(1, limitedLines(text_, font(), width, maxLines_).size());
  return static_cast<int>(lines) * fontMetrics().lineSpacing();
}

// As wide as the first line unbroken; narrower widths wrap.
QSize LimitedLinesLabel::sizeHint() const {
  const QString first = withLineSeparators(text_).section(QChar::LineSeparator, 0, 0);
  const int width = fontMetrics().horizontalAdvance(first) + 1;
  return {width, heightForWidth(width)};
}

QSize LimitedLinesLabel::minimumSizeHint() const { return {0, fontMetrics().lineSpacing()}; }

void LimitedLinesLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(tokensOf(this).*colour_);
  painter.setFont(font());
  const QRect area = contentsRect();
  const int step = fontMetrics().lineSpacing();
  int top = area.top();
  for (const QString& line : shownLines()) {
    painter.drawText(QRect(area.left(), top, area.width(), step), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     line);
    top += step;
  }
}

}  // namespace vesk
