/*
 * Makes a symbol button whose help text doubles as its accessible name, as a symbol alone gives a
 * screen reader no words.
 */
#include "settings/panes/snippets/bar_button.hpp"

#include "ui/symbol_button.hpp"

namespace vesk {

SymbolButton* barButton(SymbolIcons& symbols, const char* symbol, const QString& help, QWidget* parent) {
  auto* button = new SymbolButton(symbols, symbol, 13, &SettingsTokens::fg2, QSize(24, 22), parent);
  button->setToolTip(help);
  button->setAccessibleName(help);
  button->setDisabledOpacity(0.35);
  return button;
}

}  // namespace vesk
