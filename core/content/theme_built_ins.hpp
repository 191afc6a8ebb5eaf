#pragma once
// The eight themes that ship with the launcher. They are never changed, deleted or stored.
#include <string_view>
#include <vector>

#include "content/theme.hpp"

namespace vesk::BuiltInThemes {

// The theme used when no other theme applies.
inline constexpr std::string_view defaultID = "liquid-glass";

// Built once, on first use, together with the list; the same value on every call.
const Theme& liquidGlass();
const Theme& crystal();
const Theme& frost();
const Theme& graphite();
const Theme& midnight();
const Theme& solarizedDark();
const Theme& paper();
const Theme& terminal();

// The eight in the order above.
const std::vector<Theme>& all();

}  // namespace vesk::BuiltInThemes
