/*
 * Covers a theme's whole life: reading it from JSON, writing it back, clamping its sizes,
 * duplicating it, choosing a palette and storing a list of themes in a file. Most tests start from
 * the smallest readable theme and change one thing, so a failure points at one key. Reading is
 * strict about types and required keys but leaves sizes as they are; limiting them is a separate
 * step. The last tests go through the file store and show that one bad theme makes the whole file
 * unreadable.
 */
#include "content/theme.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/uuid_form.hpp"

#include "content/theme_file.hpp"
#include "foundation/json_read.hpp"
#include "support/temp_folder.hpp"

using vesk::testing::isUpperCaseUUID;

namespace vesk {
namespace {

using nlohmann::json;

// Kept in record order, because paletteJson turns the position into the red byte and the palette
// test expects certain bytes in certain slots.
const char* const kSlots[] = {
    "background",          "border",         "searchText",        "placeholder", "title",    "subtitle",
    "selectionBackground", "selectionTitle", "selectionSubtitle", "highlight",   "shortcut", "separator"};

// A palette whose slots are all different: slot i has the red byte i.
json paletteJson(int alpha = 0xFF) {
  json palette = json::object();
  int index = 0;
  for (const char* slot : kSlots) {
    char text[16];
    // Writes nine characters and the terminating zero, so the buffer of 16 is large enough. Slot
    // 11 with alpha 0x80 becomes "#0B102080".
    std::snprintf(text, sizeof text, "#%02X1020%02X", index++, alpha);
    palette[slot] = text;
  }
  return palette;
}

// Has only the two required keys; everything else in a theme read from it is a default.
json minimalTheme() { return json{{"id", "mine"}, {"light", paletteJson()}}; }

// Sets both optional parts, the dark palette and the font, so writing it yields every key a theme
// can have. Its sizes all lie within their ranges, which the clamping test needs when it expects
// an unchanged copy.
Theme sampleTheme() {
  Theme theme = minimalTheme().get<Theme>();
  theme.name = "Sample";
  theme.material = ThemeMaterial::vibrancy;
  theme.appearance = ThemeAppearance::dark;
  theme.dark = paletteJson(0x80).get<ThemePalette>();
  theme.fontName = "Menlo";
  theme.searchFontSize = 30.5;
  theme.visibleRows = 11;
  theme.borderWidth = 1.25;
  theme.showsSubtitles = false;
  return theme;
}

TEST(ThemeTest, PaletteReadsEverySlotInOrder) {
  // The red byte tells which key a slot was read from, so two swapped slots would fail: searchText
  // is at index 2 and gives 02, separator at index 11 gives 0B.
  auto palette = paletteJson().get<ThemePalette>();
  EXPECT_EQ(palette.background.hexString(), "#001020FF");
  EXPECT_EQ(palette.searchText.hexString(), "#021020FF");
  EXPECT_EQ(palette.selectionSubtitle.hexString(), "#081020FF");
  EXPECT_EQ(palette.separator.hexString(), "#0B1020FF");
  // Comparing the written palette as a whole covers the slots not named above.
  EXPECT_EQ(json(palette), paletteJson());
}

TEST(ThemeTest, PaletteNeedsAllTwelveSlotsAndIgnoresOthers) {
  for (const char* slot : kSlots) {
    SCOPED_TRACE(slot);
    json missing = paletteJson();
    missing.erase(slot);
    EXPECT_THROW((void)missing.get<ThemePalette>(), DecodeError);
    // Null counts as missing here. That is stricter than for the optional keys of a theme, where
    // null means the default.
    json null = paletteJson();
    null[slot] = nullptr;
    EXPECT_THROW((void)null.get<ThemePalette>(), DecodeError);
  }
  json extra = paletteJson();
  extra["glow"] = 12;
  EXPECT_EQ(extra.get<ThemePalette>(), paletteJson().get<ThemePalette>());
}

TEST(ThemeTest, OnlyIdAndLightGiveTheDefaults) {
  // These defaults decide how a stored theme that leaves out a key will look, so changing one
  // changes such themes.
  Theme theme = minimalTheme().get<Theme>();
  EXPECT_EQ(theme.id, "mine");
  EXPECT_EQ(theme.name, "Untitled");
  EXPECT_FALSE(theme.isBuiltIn);
  EXPECT_EQ(theme.material, ThemeMaterial::liquidGlass);
  EXPECT_EQ(theme.appearance, ThemeAppearance::system);
  EXPECT_EQ(theme.light, paletteJson().get<ThemePalette>());
  EXPECT_FALSE(theme.dark.has_value());
  EXPECT_FALSE(theme.fontName.has_value());
  EXPECT_EQ(theme.searchFontSize, 26);
  EXPECT_EQ(theme.titleFontSize, 17);
  EXPECT_EQ(theme.subtitleFontSize, 12);
  EXPECT_EQ(theme.width, 680);
  EXPECT_EQ(theme.cornerRadius, 26);
  EXPECT_EQ(theme.rowHeight, 52);
  EXPECT_EQ(theme.iconSize, 34);
  EXPECT_EQ(theme.visibleRows, 8);
  EXPECT_EQ(theme.borderWidth, 0);
  EXPECT_TRUE(theme.showsShortcuts);
  EXPECT_TRUE(theme.showsSubtitles);
}

TEST(ThemeTest, NullKeysTakeTheDefaultsAndUnknownKeysAreIgnored) {
  json object = minimalTheme();
  // Lists every key except id and light, for which null is an error.
  for (const char* key : {"name", "isBuiltIn", "material", "appearance", "dark", "fontName", "searchFontSize",
                          "titleFontSize", "subtitleFontSize", "width", "cornerRadius", "rowHeight", "iconSize",
                          "visibleRows", "borderWidth", "showsShortcuts", "showsSubtitles"})
    object[key] = nullptr;
  object["sparkle"] = "on";
  EXPECT_EQ(object.get<Theme>(), minimalTheme().get<Theme>());
}

TEST(ThemeTest, ReadingKeepsSizesOutsideTheirRanges) {
  json object = minimalTheme();
  // All three values lie outside the ranges that clamped() enforces. They must survive reading, so
  // that loading and saving a file doesn't alter it.
  object["borderWidth"] = -1;
  object["visibleRows"] = 40;
  object["width"] = 2000.5;
  Theme theme = object.get<Theme>();
  EXPECT_EQ(theme.borderWidth, -1);
  EXPECT_EQ(theme.visibleRows, 40);
  EXPECT_EQ(theme.width, 2000.5);
}

TEST(ThemeTest, UnreadableThemes) {
  struct Case {
    const char* what;
    json object;
  };
  // Both helpers start from a fresh minimal theme, so each case below has exactly one defect.
  auto with = [](const char* key, json value) {
    json object = minimalTheme();
    object[key] = std::move(value);
    return object;
  };
  auto without = [](const char* key) {
    json object = minimalTheme();
    object.erase(key);
    return object;
  };
  // The dark palette may be absent altogether, but once it is present it needs all its slots, just
  // as the light one does.
  json darkMissingSlot = paletteJson();
  darkMissingSlot.erase("highlight");
  json badColour = paletteJson();
  badColour["title"] = "#12345";
  // No value is converted to fit: "680" is no number, 1 is no Boolean and 8.5 is no row count. The
  // names of materials and appearances are case-sensitive.
  const Case cases[] = {
      {"missing id", without("id")},
      {"null id", with("id", nullptr)},
      {"missing light", without("light")},
      {"null light", with("light", nullptr)},
      {"unknown material", with("material", "glass")},
      {"material in another case", with("material", "Solid")},
      {"unknown appearance", with("appearance", "auto")},
      {"dark palette with a missing slot", with("dark", darkMissingSlot)},
      {"bad colour", with("light", badColour)},
      {"number for a text", with("name", 5)},
      {"text for a number", with("width", "680")},
      {"fraction for the row count", with("visibleRows", 8.5)},
      {"number for a Boolean", with("showsShortcuts", 1)},
      {"not an object", json::array()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_THROW((void)c.object.get<Theme>(), DecodeError);
  }
}

TEST(ThemeTest, WritingLeavesOutOnlyTheAbsentDarkPaletteAndFont) {
  json minimal = minimalTheme().get<Theme>();
  // A full theme has 19 keys; without the dark palette and the font 17 are left. The two are left
  // out altogether, not written as null.
  EXPECT_EQ(minimal.size(), 17u);
  EXPECT_FALSE(minimal.contains("dark"));
  EXPECT_FALSE(minimal.contains("fontName"));
  EXPECT_EQ(minimal["material"], "liquidGlass");
  EXPECT_EQ(minimal["appearance"], "system");
  // Reading refuses a fraction for the row count, so it has to be written as a JSON integer.
  EXPECT_TRUE(minimal["visibleRows"].is_number_integer());
  EXPECT_TRUE(minimal["width"].is_number());

  json full = sampleTheme();
  EXPECT_EQ(full.size(), 19u);
  EXPECT_EQ(full["material"], "vibrancy");
  EXPECT_EQ(full["appearance"], "dark");
  EXPECT_EQ(full["fontName"], "Menlo");
  EXPECT_EQ(full["dark"], paletteJson(0x80));
  EXPECT_EQ(full.get<Theme>(), sampleTheme());
}

TEST(ThemeTest, EveryFieldWrittenIsReadBack) {
  // One change per field, each away from the minimal theme: a key left out on either side loses it.
  struct Case {
    const char* key;
    void (*change)(Theme&);
  };
  // Each new value must differ from the one in the minimal theme, or the check that the written
  // key changed would fail. The lambdas capture nothing, which lets them convert to plain function
  // pointers.
  const Case cases[] = {
      {"id", [](Theme& t) { t.id = "other"; }},
      {"name", [](Theme& t) { t.name = "Dusk"; }},
      {"isBuiltIn", [](Theme& t) { t.isBuiltIn = true; }},
      {"material", [](Theme& t) { t.material = ThemeMaterial::solid; }},
      {"appearance", [](Theme& t) { t.appearance = ThemeAppearance::light; }},
      {"light", [](Theme& t) { t.light = paletteJson(0x40).get<ThemePalette>(); }},
      {"dark", [](Theme& t) { t.dark = paletteJson(0x80).get<ThemePalette>(); }},
      {"fontName", [](Theme& t) { t.fontName = "Inter"; }},
      {"searchFontSize", [](Theme& t) { t.searchFontSize = 31; }},
      {"titleFontSize", [](Theme& t) { t.titleFontSize = 18.5; }},
      {"subtitleFontSize", [](Theme& t) { t.subtitleFontSize = 11; }},
      {"width", [](Theme& t) { t.width = 720; }},
      {"cornerRadius", [](Theme& t) { t.cornerRadius = 8; }},
      {"rowHeight", [](Theme& t) { t.rowHeight = 44; }},
      {"iconSize", [](Theme& t) { t.iconSize = 24; }},
      {"visibleRows", [](Theme& t) { t.visibleRows = 5; }},
      {"borderWidth", [](Theme& t) { t.borderWidth = 2; }},
      {"showsShortcuts", [](Theme& t) { t.showsShortcuts = false; }},
      {"showsSubtitles", [](Theme& t) { t.showsSubtitles = false; }},
  };
  // A newly added key makes the counts differ, which forces a case for it here.
  ASSERT_EQ(std::size(cases), json(sampleTheme()).size()) << "a case for every key written";
  const Theme minimal = minimalTheme().get<Theme>();
  const json minimalWritten = minimal;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Theme changed = minimal;
    c.change(changed);
    const json written = changed;
    // The minimal theme doesn't write dark or fontName, so value() supplies null for them to
    // compare against. On the changed theme at() throws if the key was not written.
    EXPECT_NE(written.at(c.key), minimalWritten.value(c.key, json()));
    EXPECT_EQ(written.get<Theme>(), changed);
  }
}

TEST(ThemeTest, MaterialsAndAppearancesInOrderWithTitles) {
  // The names are what theme files contain, so renaming one would make stored themes unreadable.
  // Titles are separate and may differ from the name: vibrancy is titled "Blur".
  std::vector<std::string> names, titles;
  for (auto material : kAllThemeMaterials) {
    names.push_back(json(material).get<std::string>());
    titles.push_back(title(material));
    EXPECT_EQ(json(material).get<ThemeMaterial>(), material);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"liquidGlass", "clearGlass", "vibrancy", "solid"}));
  EXPECT_EQ(titles, (std::vector<std::string>{"Liquid Glass", "Clear Glass", "Blur", "Solid"}));
  names.clear();
  for (auto appearance : kAllThemeAppearances) {
    names.push_back(json(appearance).get<std::string>());
    EXPECT_EQ(json(appearance).get<ThemeAppearance>(), appearance);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"system", "light", "dark"}));
}

TEST(ThemeTest, ClampingLimitsEverySizeToItsRange) {
  struct Case {
    // A pointer to member lets one loop run through all the fields of type double. The row count
    // is an integer and is tested separately below.
    double Theme::*field;
    double lower;
    double upper;
  };
  const Case cases[] = {
      {&Theme::searchFontSize, 12, 48}, {&Theme::titleFontSize, 10, 32}, {&Theme::subtitleFontSize, 8, 24},
      {&Theme::width, 420, 1200},       {&Theme::cornerRadius, 0, 40},   {&Theme::rowHeight, 28, 96},
      {&Theme::iconSize, 16, 64},       {&Theme::borderWidth, 0, 4},
  };
  for (const auto& c : cases) {
    Theme theme = sampleTheme();
    // The dot binds more tightly than .*, so this reads c.field first and then applies it to the
    // theme.
    theme.*c.field = c.lower - 0.5;
    EXPECT_EQ(theme.clamped().*c.field, c.lower);
    theme.*c.field = c.upper + 100;
    EXPECT_EQ(theme.clamped().*c.field, c.upper);
    // Both limits belong to the range and must come back unchanged, as must the middle; for the
    // width that is (420 + 1200) / 2 = 810.
    for (double inside : {c.lower, (c.lower + c.upper) / 2, c.upper}) {
      theme.*c.field = inside;
      EXPECT_EQ(theme.clamped().*c.field, inside);
    }
  }
  Theme theme = sampleTheme();
  // Several sizes out of range at once are limited independently of each other. Rows stay between
  // 3 and 15, so 20 becomes 15 and the later -3 becomes 3.
  theme.visibleRows = 20;
  theme.iconSize = 8;
  theme.borderWidth = -1;
  Theme clamped = theme.clamped();
  EXPECT_EQ(clamped.visibleRows, 15);
  EXPECT_EQ(clamped.iconSize, 16);
  EXPECT_EQ(clamped.borderWidth, 0);
  theme.visibleRows = -3;
  EXPECT_EQ(theme.clamped().visibleRows, 3);

  // Everything but the sizes is copied unchanged.
  Theme inRange = sampleTheme();
  EXPECT_EQ(inRange.clamped(), inRange);
}

TEST(ThemeTest, DuplicatingMakesAUsersCopyUnderANewId) {
  Theme source = sampleTheme();
  source.name = "Midnight";
  source.isBuiltIn = true;

  // Two copies of one source get different ids but the same name, so a name can't serve to
  // identify a theme.
  Theme first = source.duplicate();
  Theme second = source.duplicate();
  EXPECT_TRUE(isUpperCaseUUID(first.id)) << first.id;
  EXPECT_TRUE(isUpperCaseUUID(second.id)) << second.id;
  EXPECT_NE(first.id, second.id);
  EXPECT_EQ(first.name, "Midnight Copy");
  EXPECT_EQ(second.name, "Midnight Copy");
  EXPECT_FALSE(first.isBuiltIn);

  // Only the id, the name and the built-in flag are replaced; the comparison of whole themes shows
  // that every other field was copied.
  Theme expected = source;
  expected.id = first.id;
  expected.name = first.name;
  expected.isBuiltIn = false;
  EXPECT_EQ(first, expected);

  EXPECT_EQ(source.duplicate("Night Owl").name, "Night Owl");
  // An empty name that is passed explicitly is kept, and only a missing one leads to the " Copy"
  // ending.
  EXPECT_EQ(source.duplicate("").name, "");
}

TEST(ThemeTest, ChoosingThePalette) {
  // The two palettes differ in alpha alone, which is enough to make them unequal.
  const ThemePalette light = paletteJson(0xFF).get<ThemePalette>();
  const ThemePalette dark = paletteJson(0x80).get<ThemePalette>();
  struct Case {
    ThemeAppearance appearance;
    bool hasDark;
    bool systemIsDark;
    bool drawsDark;
    bool expectsDarkPalette;
  };
  // Whether a theme draws dark depends on its appearance and, for system, on the setting passed
  // in; it doesn't depend on having a dark palette. A dark theme without one therefore reports
  // dark but draws with the light palette.
  const Case cases[] = {
      {ThemeAppearance::light, true, true, false, false},    {ThemeAppearance::light, true, false, false, false},
      {ThemeAppearance::dark, true, false, true, true},      {ThemeAppearance::dark, false, false, true, false},
      {ThemeAppearance::dark, false, true, true, false},     {ThemeAppearance::system, true, true, true, true},
      {ThemeAppearance::system, true, false, false, false},  {ThemeAppearance::system, false, true, true, false},
      {ThemeAppearance::system, false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(json(c.appearance).dump() + (c.hasDark ? " with dark" : " without dark") +
                 (c.systemIsDark ? ", system dark" : ", system light"));
    Theme theme = minimalTheme().get<Theme>();
    theme.appearance = c.appearance;
    if (c.hasDark) theme.dark = dark;
    EXPECT_EQ(theme.isDark(c.systemIsDark), c.drawsDark);
    EXPECT_EQ(theme.palette(c.systemIsDark), c.expectsDarkPalette ? dark : light);
  }
}

class ThemesFileTest : public ::testing::Test {
 protected:
  // The stream is a temporary that is closed at the end of the statement, so the bytes are in the
  // file before a store reads it.
  void write(const std::string& bytes) { std::ofstream(folder_ / kThemesFileName) << bytes; }

  testing::TempFolder temp_;
  // Must stay below temp_, as members are initialised in the order of their declaration and this
  // one takes its path from it.
  std::filesystem::path folder_ = temp_.path();
};

TEST_F(ThemesFileTest, CustomThemesRoundTripThroughTheStore) {
  Theme second = minimalTheme().get<Theme>();
  second.id = "second";
  second.borderWidth = -1;  // kept as it is: the file holds what the user made
  const std::vector<Theme> themes{sampleTheme(), second};
  {
    // The first store goes out of scope before the file is read, and a second one does the
    // loading, so the themes have to come from disk and not from state kept in memory.
    ThemesFileStore store(kThemesFileName, folder_);
    store.save(themes);
    EXPECT_FALSE(store.lastError().has_value());
  }
  ThemesFileStore reader(kThemesFileName, folder_);
  auto loaded = reader.load();
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(*loaded, themes);
}

TEST_F(ThemesFileTest, OneUnreadableThemeSetsTheWholeFileAside) {
  json bad = minimalTheme();
  bad["id"] = "bad";
  bad["material"] = "chrome";
  // The first theme is readable and the second is not. Loading must still return nothing, instead
  // of a shortened list that a later save would write over the user's file.
  const std::string bytes = json::array({minimalTheme(), bad}).dump();
  write(bytes);

  ThemesFileStore store(kThemesFileName, folder_);
  EXPECT_FALSE(store.load().has_value());
  ASSERT_TRUE(store.lastError().has_value());
  EXPECT_FALSE(std::filesystem::exists(folder_ / kThemesFileName));
  // The file is moved aside under this name with its bytes untouched, so its content can still be
  // recovered by hand.
  std::ifstream corrupt(folder_ / "themes.json.corrupt");
  // The stream buffer iterator reads every byte; formatted input would skip white space.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(corrupt), {}), bytes);
}

TEST_F(ThemesFileTest, ABadColourTextSetsTheFileAside) {
  json bad = minimalTheme();
  // Four digits are not an accepted form, although each one is a valid hex digit.
  bad["light"]["border"] = "#abcd";
  write(json::array({bad}).dump());

  ThemesFileStore store(kThemesFileName, folder_);
  EXPECT_FALSE(store.load().has_value());
  ASSERT_TRUE(store.lastError().has_value());
  // The text that could not be read has to reach the store's error message, so that the user can
  // find the bad entry in the file.
  EXPECT_NE(store.lastError()->message.find("Invalid colour #abcd"), std::string::npos) << store.lastError()->message;
}

}  // namespace
}  // namespace vesk
