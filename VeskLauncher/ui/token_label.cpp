#include "ui/token_label.hpp"

#include <algorithm>

#include <QPainter>
#include <QRegularExpression>
#include <QTextLayout>
#include <QTextOption>
#include <QtMath>

#include "ui/settings_tokens.hpp"
#include "ui/text_lines.hpp"

namespace vesk {

namespace {

// Lines that break between words, and inside a word (a long path, a command kept whole) only
// where it is wider than the line: cut at the edge instead, its end would not show.
QTextOption brokenAnywhere(Qt::Alignment alignment) {
  QTextOption option(alignment);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  return option;
}

int brokenAnywhereHeight(const QString& shown, const QFont& font, int width, Qt::Alignment alignment) {
  QTextLayout layout(withLineSeparators(shown), font);
  layout.setTextOption(brokenAnywhere(alignment));
  qreal height = 0;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    height += line.height();
  }
  layout.endLayout();
  return qCeil(height);
}

}  // namespace

TokenLabel::TokenLabel(const QString& text, Colour colour, const QFont& font, Lines lines, QWidget* parent)
    : QLabel(text, parent), colour_(colour), lines_(lines) {
  setFont(font);
  setTextFormat(Qt::PlainText);
  setWordWrap(lines == Lines::wrapped);
  if (lines == Lines::one) setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TokenLabel::setFixedColour(const QColor& colour) {
  fixed_ = colour;
  update();
}

QColor TokenLabel::shownColour() const {
  if (fixed_.isValid()) return fixed_;
  return colour_ ? tokensOf(this).*colour_ : palette().color(QPalette::WindowText);
}

void TokenLabel::setElideMode(Qt::TextElideMode mode) {
  elide_ = mode;
  update();
}

QString unbrokenCommands(const QString& text) {
  // A word, then an option of one or two hyphens and a letter.
  static const QRegularExpression command(QStringLiteral("\\S+ --?[A-Za-z][\\w-]*"));
  QString out;
  qsizetype done = 0;
  for (auto match = command.globalMatch(text); match.hasNext();) {
    const QRegularExpressionMatch found = match.next();
    out += text.mid(done, found.capturedStart() - done);
    for (qsizetype i = found.capturedStart(); i < found.capturedEnd(); ++i) {
      const QChar c = text[i];
      if (c == u'-') {
        out += QChar(0x2011);  // non-breaking hyphen
      } else if (c == u' ') {
        out += QChar(QChar::Nbsp);
      } else {
        out += c;
        if (c == u'/' && i + 1 < found.capturedEnd()) out += QChar(0x2060);  // word joiner: a path stays whole
      }
    }
    done = found.capturedEnd();
  }
  return out + text.mid(done);
}

void TokenLabel::setMostLines(int lines) {
  if (lines == mostLines_) return;
  mostLines_ = lines;
  updateGeometry();
  update();
}

QString TokenLabel::wrappedText(int width) const {
  const QString shown = unbrokenCommands(text());
  if (mostLines_ <= 0) return shown;
  const QStringList lines = limitedLines(shown, font(), width, mostLines_ + 1);
  return lines.size() <= mostLines_ ? shown : limitedLines(shown, font(), width, mostLines_).join(u'\n');
}

QString TokenLabel::shownText() const {
  if (lines_ == Lines::wrapped) return wrappedText(contentsRect().width());
  return fontMetrics().elidedText(text(), elide_, contentsRect().width());
}

// The height of the lines as painted, which break where the painted text lets them: Qt's own
// measure where that is the text itself and every word fits the line.
int TokenLabel::heightForWidth(int width) const {
  if (lines_ != Lines::wrapped) return QLabel::heightForWidth(width);
  const QMargins margins = contentsMargins();
  const int inner = std::max(1, width - margins.left() - margins.right());
  const QString shown = wrappedText(inner);
  if (wordWiderThan(shown, inner))
    return brokenAnywhereHeight(shown, font(), inner, alignment()) + margins.top() + margins.bottom();
  if (shown == text()) return QLabel::heightForWidth(width);
  const QRect lines = fontMetrics().boundingRect(QRect(0, 0, inner, QWIDGETSIZE_MAX),
                                                 static_cast<int>(alignment()) | Qt::TextWordWrap, shown);
  return lines.height() + margins.top() + margins.bottom();
}

bool TokenLabel::wordWiderThan(const QString& shown, int width) const {
  return fontMetrics().boundingRect(QRect(0, 0, width, QWIDGETSIZE_MAX), Qt::TextWordWrap, shown).width() > width;
}

// A one-line text may shrink to nothing; the paint cuts it.
QSize TokenLabel::minimumSizeHint() const {
  if (lines_ == Lines::wrapped) return QLabel::minimumSizeHint();
  return QSize(0, QLabel::minimumSizeHint().height());
}

void TokenLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(shownColour());
  painter.setFont(font());
  const QRect area = contentsRect();
  if (lines_ == Lines::wrapped) {
    const QString shown = shownText();
    if (wordWiderThan(shown, area.width())) {
      painter.drawText(QRectF(area), shown, brokenAnywhere(alignment()));
    } else {
      painter.drawText(area, static_cast<int>(alignment()) | Qt::TextWordWrap, shown);
    }
  } else {
    painter.drawText(area, static_cast<int>(alignment()) | Qt::TextSingleLine, shownText());
  }
}

}  // namespace vesk
