/*
 * Answers symbol requests by passing them to symbolGlyph with the held provider.
 */
#include "launcher/icons/provider_symbol_icons.hpp"

#include "launcher/chrome/symbol_glyph.hpp"

namespace vesk {

LauncherIcon ProviderSymbolIcons::symbol(const std::string& name, double glyphSize) {
  return symbolGlyph(provider_, name, glyphSize);
}

}  // namespace vesk
