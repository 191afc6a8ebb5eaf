#pragma once
// The Appearance section of the settings window: every theme, built-in then custom, as a
// card in a gallery; a click makes a theme the active one, a card's menu uses, duplicates,
// edits or deletes it. "Show Launcher" brings up the panel in the active theme, and
// "Customize…" opens the active theme in the editor beside the gallery, copying a built-in
// theme first. The editor writes straight into the model, so the cards and the launcher
// follow every change. Which theme is open is the pane's own state, none in a new pane.
// Main thread only; every service outlives the pane.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include "settings/panes/appearance/gallery/gallery_actions.hpp"
#include "settings/window/preferences_view.hpp"

class QHBoxLayout;
class QScrollArea;

namespace vesk {

class ColorPicker;
class ControlButton;
class LauncherShower;
class SeparatorLine;
class SymbolIcons;
class ThemeCard;
class ThemeEditor;

struct AppearancePaneServices {
  AppModel& model;
  SymbolIcons& symbols;
  ColorPicker& colorPicker;
  LauncherShower& launcher;
};

class AppearancePane final : public QWidget {
 public:
  explicit AppearancePane(AppearancePaneServices services, QWidget* parent = nullptr);

  const AppearancePaneState& state() const { return state_; }
  PaneHeader* header() const { return header_; }
  ControlButton* showLauncherButton() const { return showLauncher_; }
  ControlButton* customizeButton() const { return customize_; }
  QScrollArea* gallery() const { return gallery_; }
  // The cards in gallery order.
  const std::vector<ThemeCard*>& cards() const { return cards_; }
  ThemeCard* card(const std::string& id) const;
  ThemeEditor* editor() const { return editor_; }

  // What a card's click or menu item does.
  void perform(const std::string& id, CardAction action);
  void customize();

 protected:
  bool event(QEvent* event) override;

 private:
  // Runs an action over copies of the model's values and writes back what it changed,
  // custom themes first, then the active theme id.
  void apply(const std::function<void(AppearancePaneState&, ThemeChoice&)>& action);
  void refresh();
  void refreshCards(const std::vector<Theme>& themes, const std::string& themeID, bool isDark);
  void refreshEditor(const std::optional<std::string>& id);
  bool isDark() const;

  AppearancePaneServices services_;
  AppearancePaneState state_;
  PaneHeader* header_ = nullptr;
  ControlButton* showLauncher_ = nullptr;
  ControlButton* customize_ = nullptr;
  QHBoxLayout* body_ = nullptr;
  QScrollArea* gallery_ = nullptr;
  QWidget* grid_ = nullptr;
  std::vector<ThemeCard*> cards_;
  SeparatorLine* separator_ = nullptr;
  ThemeEditor* editor_ = nullptr;
  std::optional<std::string> editorID_;
};

// What the settings window is given for the Appearance section.
PaneFactory appearancePaneFactory(AppearancePaneServices services);

}  // namespace vesk
