#include "launcher/controller/snippet_name.hpp"

#include <QList>
#include <QString>

namespace vesk::launcher {
namespace {

// Line feed, vertical tab, form feed, carriage return, next line, line and paragraph separators.
bool isLineBreak(char16_t c) {
  return c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r' || c == u'\u0085' || c == u'\u2028' || c == u'\u2029';
}

}  // namespace

std::string snippetName(const std::string& text) {
  const QString whole = QString::fromStdString(text);
  QString name = whole;
  qsizetype start = 0;
  for (qsizetype i = 0; i <= whole.size(); ++i) {
    if (i < whole.size() && !isLineBreak(whole[i].unicode())) continue;
    if (i > start) {
      name = whole.mid(start, i - start);
      break;
    }
    start = i + 1;
  }
  const auto points = name.toUcs4();
  if (points.size() <= 40) return name.toStdString();
  return QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()), 39).toStdString() + "…";
}

}  // namespace vesk::launcher
