#pragma once
// A text's lines as a text layout makes them: its own line breaks in the form a QTextLayout
// breaks at (it takes a line feed for a character of the line and would run the lines
// together), and the lines a text wraps onto, at most so many. Pure; main thread only where
// fonts are measured.
#include <QFont>
#include <QString>
#include <QStringList>

namespace vesk {

// `text` with each line break ("\n", "\r\n", "\r") made a line separator (U+2028).
QString withLineSeparators(QString text);

// The lines `text` shows at `width` pixels in `font`, its own line breaks kept: at most
// `maxLines`, the last one cut with "…" when the text goes on.
QStringList limitedLines(const QString& text, const QFont& font, int width, int maxLines);

}  // namespace vesk
