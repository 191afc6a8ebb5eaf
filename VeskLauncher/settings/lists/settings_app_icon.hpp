#pragma once
// An application's icon at 18 by 18 points: the icon its entry names, looked up in the
// desktop's icon theme, or a placeholder symbol (a grid in `fg2` unless told otherwise) for
// an application that is not installed (or whose icon the theme lacks). Main thread only.
#include <optional>
#include <string>

#include <QIcon>
#include <QWidget>

#include "platform/app_catalog.hpp"
#include "ui/settings_tokens.hpp"

namespace vesk {

struct AppIconPlaceholder {
  std::string symbol = "square.grid.3x3";
  QColor SettingsTokens::*colour = &SettingsTokens::fg2;
};

class IconTheme;
class SymbolIcons;

class SettingsAppIcon final : public QWidget {
 public:
  SettingsAppIcon(const std::optional<CatalogApplication>& application, const IconTheme& icons, SymbolIcons& symbols,
                  AppIconPlaceholder placeholder = {}, QWidget* parent = nullptr);

  bool showsPlaceholder() const { return icon_.isNull(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  SymbolIcons& symbols_;
  AppIconPlaceholder placeholder_;
  QIcon icon_;
};

}  // namespace vesk
