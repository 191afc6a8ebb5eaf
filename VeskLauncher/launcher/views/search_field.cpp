/*
 * Strips a QLineEdit of its frame, focus ring, completer and background, and recolours it through
 * its palette.
 */
#include "launcher/views/search_field.hpp"

#include <QPalette>

namespace vesk {

SearchField::SearchField(QWidget* parent) : QLineEdit(parent) {
  setFrame(false);
  setAutoFillBackground(false);
  setAttribute(Qt::WA_MacShowFocusRect, false);
  setCompleter(nullptr);
  setContextMenuPolicy(Qt::NoContextMenu);
  setTextMargins(0, 0, 0, 0);
  QPalette colours = palette();
  // The field paints its background with Base, so this is what lets the panel show through.
  colours.setColor(QPalette::Base, Qt::transparent);
  colours.setColor(QPalette::Window, Qt::transparent);
  setPalette(colours);
}

void SearchField::setColours(const QColor& text, const QColor& placeholder) {
  // Starts from the current palette, so roles not set here keep their colours.
  QPalette colours = palette();
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    colours.setColor(group, QPalette::Text, text);
    colours.setColor(group, QPalette::PlaceholderText, placeholder);
    colours.setColor(group, QPalette::Base, Qt::transparent);
  }
  setPalette(colours);
}

}  // namespace vesk
