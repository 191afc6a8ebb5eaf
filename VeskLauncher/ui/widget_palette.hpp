#pragma once
// The palette Qt's own drawing reads (menus, tool tips, combo boxes) and the style sheet of
// the scroll bars, in the settings tokens' colours; the tokens provider puts both on its
// tree. Pure; main thread only (Qt colours).
#include <QPalette>
#include <QString>

#include "ui/settings_tokens.hpp"

namespace vesk {

QPalette widgetPalette(const SettingsTokens& tokens);
// Slim scroll bars over the window's own background: a rounded handle in the tertiary text
// colour, no groove and no arrow buttons, alike under every Qt style (the default style draws
// a grey groove, a raised handle and light arrows whatever the palette).
QString scrollBarStyleSheet(const SettingsTokens& tokens);

}  // namespace vesk
