#pragma once
// The lines of a node card's text column as they fit its width: the title on one line cut
// with "…", the summary wrapped to at most two lines, the second cut with "…". Main thread
// only (font metrics).
#include <QFont>
#include <QString>
#include <QStringList>

namespace vesk {

struct CardTextLines {
  QString title;
  QStringList summary;  // one or two lines; one empty line for an empty summary
  bool operator==(const CardTextLines&) const = default;
};

CardTextLines cardTextLines(const QString& title, const QString& summary, const QFont& titleFont,
                            const QFont& summaryFont, double width);

}  // namespace vesk
