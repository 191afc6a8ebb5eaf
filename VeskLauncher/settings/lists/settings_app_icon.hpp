#pragma once
// An application's icon at 18 by 18 points: the icon its entry names, looked up in the
// desktop's icon theme, or a grid placeholder in `fg2` for an application that is not
// installed (or whose icon the theme lacks). Main thread only.
#include <optional>

#include <QIcon>
#include <QWidget>

#include "platform/app_catalog.hpp"

namespace vesk {

class IconTheme;
class SymbolIcons;

class SettingsAppIcon final : public QWidget {
 public:
  SettingsAppIcon(const std::optional<CatalogApplication>& application, const IconTheme& icons, SymbolIcons& symbols,
                  QWidget* parent = nullptr);

  bool showsPlaceholder() const { return icon_.isNull(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  SymbolIcons& symbols_;
  QIcon icon_;
};

}  // namespace vesk
