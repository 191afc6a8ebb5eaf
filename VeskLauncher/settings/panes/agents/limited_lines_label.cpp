/*
 * Breaks the text anew with limitedLines() whenever it is measured or painted, so no broken lines
 * are stored. A layout asks heightForWidth() about a width, and paintEvent() draws what the same
 * rule gives for the width received.
 */
#include "settings/panes/agents/limited_lines_label.hpp"

#include <algorithm>

#include <QPainter>
#include <QTextLayout>

#include "ui/settings_tokens.hpp"
#include "ui/text_lines.hpp"

namespace vesk {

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
  // At least one line is counted, so the height never falls to zero; two lines at a spacing of 17
  // give 34.
  const auto lines = std::max<qsizetype>(1, limitedLines(text_, font(), width, maxLines_).size());
  return static_cast<int>(lines) * fontMetrics().lineSpacing();
}

// As wide as the first line unbroken; narrower widths wrap.
QSize LimitedLinesLabel::sizeHint() const {
  const QString first = withLineSeparators(text_).section(QChar::LineSeparator, 0, 0);
  // The extra pixel leaves room for rounding, so the first line need not wrap at its own preferred
  // width.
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
  // Each line moves down by the same lineSpacing() that heightForWidth() multiplies, so the lines
  // fill the height asked for.
  for (const QString& line : shownLines()) {
    painter.drawText(QRect(area.left(), top, area.width(), step), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     line);
    top += step;
  }
}

}  // namespace vesk
