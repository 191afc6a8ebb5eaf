#pragma once
// The symbol buttons of the Snippets pane's bottom bars ("+", "−"): a 13-point symbol in the
// secondary text colour centred on a 24 × 22 frame that is all clickable, with its help
// text on hover. Main thread only.
#include <QString>

class QWidget;

namespace vesk {

class SymbolButton;
class SymbolIcons;

SymbolButton* barButton(SymbolIcons& symbols, const char* symbol, const QString& help, QWidget* parent);

}  // namespace vesk
