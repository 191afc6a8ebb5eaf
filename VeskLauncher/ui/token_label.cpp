#include "ui/token_label.hpp"

#include <algorithm>

#include <QPainter>
#include <QRegularExpression>

#include "ui/settings_tokens.hpp"

namespace vesk {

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

QString TokenLabel::shownText() const {
  if (lines_ == Lines::wrapped) return unbrokenCommands(text());
  return fontMetrics().elidedText(text(), elide_, contentsRect().width());
}

// The height of the lines as painted, which break where the painted text lets them: Qt's own
// measure where that is the text itself.
int TokenLabel::heightForWidth(int width) const {
  if (lines_ != Lines::wrapped) return QLabel::heightForWidth(width);
  const QString shown = shownText();
  if (shown == text()) return QLabel::heightForWidth(width);
  const QMargins margins = contentsMargins();
  const int inner = std::max(1, width - margins.left() - margins.right());
  const QRect lines = fontMetrics().boundingRect(QRect(0, 0, inner, QWIDGETSIZE_MAX),
                                                 static_cast<int>(alignment()) | Qt::TextWordWrap, shown);
  return lines.height() + margins.top() + margins.bottom();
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
    painter.drawText(area, static_cast<int>(alignment()) | Qt::TextWordWrap, shownText());
  } else {
    painter.drawText(area, static_cast<int>(alignment()) | Qt::TextSingleLine, shownText());
  }
}

}  // namespace vesk
