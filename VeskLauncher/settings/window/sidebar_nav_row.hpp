#pragma once
// One row of the settings sidebar: the section's symbol and title, and its badge at the
// right end; the selected row is in semibold accent text on the soft accent fill. The whole
// rounded row reacts to clicks; to assistive technologies it is a page tab whose one action
// is the click. Main thread only.
#include <optional>
#include <string>

#include <QAbstractButton>

#include "settings/window/preferences_section.hpp"

namespace vesk {

class NavBadge;
class SymbolIcons;

class SidebarNavRow final : public QAbstractButton {
 public:
  SidebarNavRow(PreferencesSection item, SymbolIcons& symbols, QWidget* parent = nullptr);

  PreferencesSection item() const { return item_; }
  // Selection follows the window's section, never the row's own clicks.
  void setSelected(bool selected);
  bool isSelected() const { return selected_; }
  void setBadge(const std::optional<std::string>& badge);
  NavBadge* badge() const;  // null without a badge

  QSize sizeHint() const override { return {200, 32}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PreferencesSection item_;
  SymbolIcons& symbols_;
  NavBadge* badge_ = nullptr;
  bool selected_ = false;
};

}  // namespace vesk
