#pragma once
// The copy buttons' clipboard over QGuiApplication::clipboard() (the X11 CLIPBOARD
// selection). Main thread only.
#include "platform/text_clipboard.hpp"

namespace vesk {

class QtTextClipboard final : public TextClipboard {
 public:
  void replaceWithText(const QString& text) override;
};

}  // namespace vesk
