/*
 * Folds a text's line breaks into one kind, then converts that.
 */
#include "ui/line_separators.hpp"

namespace vesk {

QString withLineSeparators(QString text) {
  // Pairs go first, or "\r\n" would end as two separators.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n').replace(u'\n', QChar::LineSeparator);
  return text;
}

}  // namespace vesk
