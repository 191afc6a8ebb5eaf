/*
 * Writes and reads a palette as a JSON object with one entry for each slot. Both directions walk
 * the same table of keys and member pointers, so they cannot disagree about a key.
 */
#include "content/theme_palette.hpp"

#include "foundation/json_read.hpp"

namespace vesk {

namespace {

// Every slot with its key, in the order of the record.
template <class Visit>
void forEachSlot(Visit&& visit) {
  // The keys are the stored format: renaming one makes palettes saved under the old key
  // unreadable, because reading requires every slot. A new slot needs a line here to be saved and
  // read at all.
  visit("background", &ThemePalette::background);
  visit("border", &ThemePalette::border);
  visit("searchText", &ThemePalette::searchText);
  visit("placeholder", &ThemePalette::placeholder);
  visit("title", &ThemePalette::title);
  visit("subtitle", &ThemePalette::subtitle);
  visit("selectionBackground", &ThemePalette::selectionBackground);
  visit("selectionTitle", &ThemePalette::selectionTitle);
  visit("selectionSubtitle", &ThemePalette::selectionSubtitle);
  visit("highlight", &ThemePalette::highlight);
  visit("shortcut", &ThemePalette::shortcut);
  visit("separator", &ThemePalette::separator);
}

}  // namespace

void to_json(nlohmann::json& j, const ThemePalette& palette) {
  j = nlohmann::json::object();
  forEachSlot([&](const char* key, ThemeColor ThemePalette::*slot) { j[key] = palette.*slot; });
}

void from_json(const nlohmann::json& j, ThemePalette& palette) {
  requireObject(j, "a palette");
  forEachSlot(
      [&](const char* key, ThemeColor ThemePalette::*slot) { palette.*slot = readRequired<ThemeColor>(j, key); });
}

}  // namespace vesk
