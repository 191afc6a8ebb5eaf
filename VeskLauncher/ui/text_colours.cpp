/*
 * Edits a copy of the editor's palette and sets it back, so roles not named here keep their
 * colours. The result is a snapshot: later token changes need another call.
 */
#include "ui/text_colours.hpp"

#include <QWidget>

#include "ui/tokens_provider.hpp"

namespace vesk {

void applyTextColours(QWidget& editor, QColor SettingsTokens::*text) {
  const SettingsTokens& t = tokensOf(&editor);
  QPalette colours = editor.palette();
  colours.setColor(QPalette::Base, Qt::transparent);
  colours.setColor(QPalette::Text, t.*text);
  colours.setColor(QPalette::PlaceholderText, t.fg3);
  colours.setColor(QPalette::Highlight, t.accs);
  colours.setColor(QPalette::HighlightedText, t.fg);
  editor.setPalette(colours);
}

}  // namespace vesk
