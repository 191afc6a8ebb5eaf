#pragma once
// Symbols for the settings window from the launcher's icon provider: the desktop theme's
// symbolic icon for the name, else the launcher's own drawing, cached with the launcher's
// pictures. Main thread only.
#include "launcher/icons/icon_provider.hpp"
#include "platform/symbol_icons.hpp"

namespace vesk {

class ProviderSymbolIcons final : public SymbolIcons {
 public:
  explicit ProviderSymbolIcons(IconProvider& provider = IconProvider::shared()) : provider_(provider) {}
  LauncherIcon symbol(const std::string& name, double glyphSize) override;

 private:
  IconProvider& provider_;
};

}  // namespace vesk
