#pragma once
// What the Appearance pane's actions do to the custom themes, the active theme id and the
// pane's own state (which theme the editor shows). Plain values, no Qt; the pane applies
// them to copies of the model's values and writes back what changed, custom themes first.
// Every action finds its theme by id when it runs, so a list replaced meanwhile never has
// the wrong theme copied, opened or deleted.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "content/theme.hpp"

namespace vesk {

struct AppearancePaneState {
  std::optional<std::string> editingID;  // the custom theme open in the editor; not saved
  bool operator==(const AppearancePaneState&) const = default;
};

// The two values of the model the gallery changes.
struct ThemeChoice {
  std::vector<Theme> customThemes;
  std::string themeID;  // AppSettings::themeID
  bool operator==(const ThemeChoice&) const = default;
};

// The position of the edited theme among the custom themes; nothing while browsing or when
// the edited theme is gone (that counts as browsing).
std::optional<std::size_t> editingIndex(const std::vector<Theme>& customThemes, const AppearancePaneState& state);

// A click on a card, or "Use Theme".
void useTheme(ThemeChoice& choice, const std::string& id);
// "Duplicate and Edit": a copy of the theme appended, made active and opened. False, changing
// nothing, when no theme has the id any more.
bool duplicateAndEdit(AppearancePaneState& state, ThemeChoice& choice, const std::string& id);
// "Edit": the custom theme made active and opened. False when it is gone.
bool editTheme(AppearancePaneState& state, ThemeChoice& choice, const std::string& id);
// "Delete": every custom theme with the id removed; the default theme made active when it was
// the active one, and the editor closed when it showed it.
void deleteTheme(AppearancePaneState& state, ThemeChoice& choice, const std::string& id);
// "Customize…": nothing while editing; else opens the active theme when it is a custom one,
// or a copy of it (as the library returns it, clamped) when it is built in.
void customize(AppearancePaneState& state, ThemeChoice& choice);

// "8 built-in themes", followed by " · N custom" when there are custom themes.
std::string gallerySummary(std::size_t customCount);
// The material's title, after "Custom · " for a custom theme.
std::string materialLabel(const Theme& theme);
// "Customize…" while browsing, "Editing…" while a theme is open.
std::string customizeTitle(bool editing);

enum class CardAction { use, duplicateAndEdit, edit, remove };
struct CardMenuItem {
  std::string title;
  CardAction action;
  bool destructive = false;
  bool operator==(const CardMenuItem&) const = default;
};
// "Use Theme" and "Duplicate and Edit" for every theme; "Edit" and "Delete" for custom ones.
std::vector<CardMenuItem> cardMenuItems(const Theme& theme);

}  // namespace vesk
