#pragma once
// The colours of the settings' borderless text editors, from the palette over `editor`: a
// transparent base, the text in `text`, the placeholder in `fg3` and the selection on the
// soft accent. Editors call it when polished and when the palette changes. Main thread only.
#include "ui/settings_tokens.hpp"

class QWidget;

namespace vesk {

void applyTextColours(QWidget& editor, QColor SettingsTokens::*text);

}  // namespace vesk
