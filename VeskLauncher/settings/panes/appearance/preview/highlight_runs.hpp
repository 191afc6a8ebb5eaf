#pragma once
// Splits a title into its matched beginning and the rest, counting the characters a reader
// sees (an accented letter or an emoji made of several code points is one). Any thread.
#include <QString>

namespace vesk {

struct HighlightRuns {
  QString matched;
  QString rest;
  bool operator==(const HighlightRuns&) const = default;
};

// The first `count` characters and the rest; all of the title when it is shorter, none of it
// for a count of 0 or less.
HighlightRuns highlightRuns(const QString& title, int count);

}  // namespace vesk
