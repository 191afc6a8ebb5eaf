#pragma once
// The palette Qt's own drawing reads (scroll bars, menus, tool tips, combo boxes), in the
// settings tokens' colours; the tokens provider puts it on its tree. Pure; main thread only
// (Qt colours).
#include <QPalette>

#include "settings/kit/settings_tokens.hpp"

namespace vesk {

QPalette widgetPalette(const SettingsTokens& tokens);

}  // namespace vesk
