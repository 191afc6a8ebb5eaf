/*
 * Replaces the whole clipboard content, other formats included, with the given plain text.
 */
#include "platform/qt/qt_text_clipboard.hpp"

#include <QClipboard>
#include <QGuiApplication>

namespace vesk {

void QtTextClipboard::replaceWithText(const QString& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  clipboard->setText(text);
}

}  // namespace vesk
