/*
 * Applies the gallery's actions to plain values: the custom themes, the active id and the id open
 * in the editor. Themes are looked up by id on each call, and an id that is gone counts as not
 * found. duplicateAndEdit() and customize() share appendCopy(), which makes the new theme both
 * active and open.
 */
#include "settings/panes/appearance/gallery/gallery_actions.hpp"

#include <algorithm>

#include "content/theme_built_ins.hpp"
#include "content/theme_library.hpp"

namespace vesk {

std::optional<std::size_t> editingIndex(const std::vector<Theme>& customThemes, const AppearancePaneState& state) {
  if (!state.editingID) return std::nullopt;
  for (std::size_t index = 0; index < customThemes.size(); ++index) {
    if (customThemes[index].id == *state.editingID) return index;
  }
  return std::nullopt;
}

void useTheme(ThemeChoice& choice, const std::string& id) { choice.themeID = id; }

namespace {

// Appends a copy of `theme`, makes it active and opens it.
void appendCopy(AppearancePaneState& state, ThemeChoice& choice, const Theme& theme) {
  // Copied before push_back(), which may move the list's elements, so theme could even refer to
  // one of them.
  Theme copy = theme.duplicate();
  choice.customThemes.push_back(copy);
  choice.themeID = copy.id;
  state.editingID = copy.id;
}

}  // namespace

bool duplicateAndEdit(AppearancePaneState& state, ThemeChoice& choice, const std::string& id) {
  // A separate list of built-in and custom themes, so found stays valid while appendCopy() grows
  // customThemes.
  const std::vector<Theme> all = ThemeLibrary{choice.customThemes}.all();
  auto found = std::ranges::find(all, id, &Theme::id);
  if (found == all.end()) return false;
  appendCopy(state, choice, *found);
  return true;
}

bool editTheme(AppearancePaneState& state, ThemeChoice& choice, const std::string& id) {
  if (std::ranges::find(choice.customThemes, id, &Theme::id) == choice.customThemes.end()) return false;
  choice.themeID = id;
  state.editingID = id;
  return true;
}

// Deleting the theme that is both active and open changes all three values; deleting another
// custom theme leaves the active id and the editor alone.
void deleteTheme(AppearancePaneState& state, ThemeChoice& choice, const std::string& id) {
  std::erase_if(choice.customThemes, [&](const Theme& theme) { return theme.id == id; });
  if (choice.themeID == id) choice.themeID = std::string(BuiltInThemes::defaultID);
  if (state.editingID == id) state.editingID.reset();
}

void customize(AppearancePaneState& state, ThemeChoice& choice) {
  // Asks for the position and not just for editingID: an id whose theme is gone counts as
  // browsing, and is replaced below.
  if (editingIndex(choice.customThemes, state)) return;
  const Theme active = ThemeLibrary{choice.customThemes}.theme(choice.themeID);
  if (!active.isBuiltIn) {
    state.editingID = active.id;
    return;
  }
  appendCopy(state, choice, active);
}

std::string gallerySummary(std::size_t customCount) {
  std::string text = std::to_string(BuiltInThemes::all().size()) + " built-in themes";
  if (customCount > 0) text += " \u00B7 " + std::to_string(customCount) + " custom";
  return text;
}

std::string materialLabel(const Theme& theme) {
  return theme.isBuiltIn ? title(theme.material) : "Custom \u00B7 " + title(theme.material);
}

std::string customizeTitle(bool editing) { return editing ? "Editing\u2026" : "Customize\u2026"; }

std::vector<CardMenuItem> cardMenuItems(const Theme& theme) {
  std::vector<CardMenuItem> items{{"Use Theme", CardAction::use}, {"Duplicate and Edit", CardAction::duplicateAndEdit}};
  if (!theme.isBuiltIn) {
    items.push_back({"Edit", CardAction::edit});
    items.push_back({"Delete", CardAction::remove, true});
  }
  return items;
}

}  // namespace vesk
