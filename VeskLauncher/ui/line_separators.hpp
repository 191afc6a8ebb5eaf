#pragma once
// A text's own line breaks in the form a QTextLayout breaks at: it takes a line feed for a
// character of the line and would run the lines together. Pure; any thread.
#include <QString>

namespace vesk {

// `text` with each line break ("\n", "\r\n", "\r") made a line separator (U+2028).
QString withLineSeparators(QString text);

}  // namespace vesk
