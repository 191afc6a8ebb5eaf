#pragma once
// The desktop's clipboard for the settings window's copy buttons: empties it, then offers one
// plain text. Main thread only; the write does not wait for other programs, and whether it
// took is not reported. The application uses QGuiApplication's clipboard (QtTextClipboard);
// tests use MemoryTextClipboard.
#include <QString>

namespace vesk {

class TextClipboard {
 public:
  virtual ~TextClipboard() = default;
  // Clears whatever the clipboard holds, then puts `text` there as plain text.
  virtual void replaceWithText(const QString& text) = 0;
};

}  // namespace vesk
