/*
 * Pins down how one clipboard entry and the clipboard settings behave as values and as JSON.
 * Entries are read strictly: required keys must be present with the right type, and only the
 * optional texts may be missing or null. Settings are read leniently: an absent or null key falls
 * back to its default, though a value of the wrong type still throws. Most entry tests start from
 * one fully filled sample and change a single thing at a time, so a failure points to one field.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/clipboard_item.hpp"
#include "content/clipboard_settings.hpp"
#include "foundation/json_read.hpp"

namespace vesk {
namespace {

// Sets all the optional texts as well, so clearing or changing any field makes a real difference.
// Each call builds a new equal value, which the equality and round-trip checks use as their
// reference.
ClipboardItem fullItem() {
  return ClipboardItem{"4C1D2F7A-0000-4000-8000-000000000001",
                       ClipboardKind::image,
                       "Image 640×480",
                       "shot.png",
                       "Preview",
                       "org.gnome.Loupe.desktop",
                       Date{1740821400},
                       true};
}

TEST(ClipboardItem, SearchIDPrefixesTheId) {
  ClipboardItem item;
  item.id = "AB-12";
  EXPECT_EQ(item.searchID(), "clip:AB-12");
}

// Text is split at bare line feeds, each piece is trimmed, and the first piece with something left
// wins: "\n\n  first \t\nsecond" skips two empty lines and gives "first". Trimming covers Unicode
// spaces such as the no-break and ideographic ones.
TEST(ClipboardItem, FirstLineIsTheFirstNonEmptyLineWithoutSpacesAndTabs) {
  struct Case {
    std::string text, expected;
  };
  const Case cases[] = {
      {"one line", "one line"},   {"\n\n  first \t\nsecond", "first"}, {"\u00A0\u3000middle\u2003", "middle"}, {"", ""},
      {"\n\n", "\n\n"},            // no line at all: the whole text, line breaks are not trimmed
      {" a\r\nb \n c", "a\r\nb"},  // CR LF is one character and does not split
      {"\tx\u2028y", "x\u2028y"},  // only line feeds split
  };
  for (const auto& c : cases) {
    ClipboardItem item;
    item.text = c.text;
    EXPECT_EQ(item.firstLine(), c.expected) << "text: \"" << c.text << "\"";
  }
}

TEST(ClipboardItem, EqualityAndHashCoverEveryField) {
  const ClipboardItem base = fullItem();
  EXPECT_EQ(base, fullItem());
  EXPECT_EQ(std::hash<ClipboardItem>{}(base), std::hash<ClipboardItem>{}(fullItem()));

  // One change per field, in declaration order, so the number in a failure message is the field's
  // position, counted from 0. A new field needs an entry here, or leaving it out of equality or
  // hashing would go unnoticed.
  const std::vector<std::function<void(ClipboardItem&)>> changes = {
      [](ClipboardItem& i) { i.id = "other"; },
      [](ClipboardItem& i) { i.kind = ClipboardKind::text; },
      [](ClipboardItem& i) { i.text = "Image 640×481"; },
      [](ClipboardItem& i) { i.imageFile.reset(); },
      [](ClipboardItem& i) { i.sourceApp = "Files"; },
      [](ClipboardItem& i) { i.sourceBundleID.reset(); },
      [](ClipboardItem& i) { i.date = Date{1740821401}; },
      [](ClipboardItem& i) { i.pinned = false; },
  };
  for (std::size_t n = 0; n < changes.size(); ++n) {
    ClipboardItem changed = base;
    changes[n](changed);
    EXPECT_NE(changed, base) << "field " << n;
    // Hashing in general allows unequal values to collide; the test asks only that these
    // particular changes alter the hash, which shows that each field feeds into it.
    EXPECT_NE(std::hash<ClipboardItem>{}(changed), std::hash<ClipboardItem>{}(base)) << "field " << n;
  }
}

TEST(ClipboardItem, WritesOptionalTextsOnlyWhenSet) {
  ClipboardItem item{"ID", ClipboardKind::link, "https://example.com", {}, {}, {}, Date{1740821400}, false};
  const json written = item;
  // The whole document is compared, so an unset optional text written as null would fail: its key
  // has to be left out.
  EXPECT_EQ(written, json::parse(R"({"id":"ID","kind":"link","text":"https://example.com",
                                     "date":"2025-03-01T09:30:00Z","pinned":false})"));

  const json full = fullItem();
  EXPECT_EQ(full.at("imageFile"), "shot.png");
  EXPECT_EQ(full.at("sourceApp"), "Preview");
  EXPECT_EQ(full.at("sourceBundleID"), "org.gnome.Loupe.desktop");
  EXPECT_EQ(full.get<ClipboardItem>(), fullItem());
}

TEST(ClipboardItem, ReadsOptionalTextsAsAbsentWhenMissingOrNull) {
  // Covers both forms of absence at once: sourceApp is null, while imageFile and sourceBundleID
  // have no key. All three read as empty.
  auto item = json::parse(R"({"id":"ID","kind":"text","text":"t","date":"2025-03-01T09:30:00Z","pinned":true,
                              "sourceApp":null})")
                  .get<ClipboardItem>();
  EXPECT_EQ(item, (ClipboardItem{"ID", ClipboardKind::text, "t", {}, {}, {}, Date{1740821400}, true}));
}

TEST(ClipboardItem, RejectsMissingRequiredKeysWrongTypesAndUnknownKinds) {
  // Every broken document is a copy of this valid one with a single fault, so a throw can only
  // come from that fault. The exception is the bare array added at the end.
  const json valid = fullItem();
  std::vector<json> broken;
  for (const char* key : {"id", "kind", "text", "date", "pinned"}) {
    json missing = valid;
    missing.erase(key);
    broken.push_back(missing);
    json null = valid;
    null[key] = nullptr;
    broken.push_back(null);
  }
  // Kinds must match their stored spelling exactly, so "Text" and "color" fail. Numbers and
  // booleans are not converted into each other, and a date has to be ISO text even though Date
  // holds seconds. Optional texts may be null but not another type.
  const std::vector<std::pair<const char*, json>> wrongValues = {
      {"kind", "Text"},
      {"kind", "color"},
      {"kind", ""},
      {"kind", 1},
      {"id", 7},
      {"text", false},
      {"pinned", 1},
      {"pinned", "true"},
      {"date", 1740821400},
      {"date", "yesterday"},
      {"imageFile", 3},
      {"sourceApp", true},
      {"sourceBundleID", json::array()},
  };
  for (const auto& [key, value] : wrongValues) {
    json wrong = valid;
    wrong[key] = value;
    broken.push_back(wrong);
  }
  broken.push_back(json::array());
  for (const auto& document : broken) {
    EXPECT_THROW(document.get<ClipboardItem>(), DecodeError) << document.dump();
  }
}

TEST(ClipboardSettings, DefaultsExcludeTheSixPasswordManagers) {
  const std::vector<std::string> expected = {
      "org.keepassxc.KeePassXC", "com.bitwarden.desktop",          "1password",
      "org.gnome.World.Secrets", "org.gnome.seahorse.Application", "org.kde.kwalletmanager5"};
  EXPECT_EQ(defaultExcludedBundleIDs(), expected);

  // An empty object must yield the same settings as default construction, so a first start and a
  // file without keys agree.
  const auto settings = json::object().get<ClipboardSettings>();
  EXPECT_TRUE(settings.enabled);
  EXPECT_EQ(settings.retentionDays, 30);
  EXPECT_TRUE(settings.includeImages);
  EXPECT_TRUE(settings.keepPinnedForever);
  EXPECT_EQ(settings.excludedBundleIDs, expected);
  EXPECT_EQ(settings.maxItems, 200);
  EXPECT_EQ(settings, ClipboardSettings{});
}

TEST(ClipboardSettings, ReadsLenientlyAndWritesEveryKey) {
  const auto nulls = json::parse(R"({"enabled":null,"retentionDays":null,"includeImages":null,
                                     "keepPinnedForever":null,"excludedBundleIDs":null,"maxItems":null})");
  EXPECT_EQ(nulls.get<ClipboardSettings>(), ClipboardSettings{});

  // Unusual but well-typed values are kept as given: 0 days and -5 items are not clamped, and an
  // empty exclusion list stays empty instead of falling back to the six defaults. Unknown keys are
  // ignored.
  const auto given = json::parse(R"({"enabled":false,"retentionDays":0,"includeImages":false,
                                     "keepPinnedForever":false,"excludedBundleIDs":[],"maxItems":-5,
                                     "unknown":"ignored"})")
                         .get<ClipboardSettings>();
  EXPECT_EQ(given, (ClipboardSettings{false, 0, false, false, {}, -5}));

  const json written = ClipboardSettings{};
  // Keys are written even when they hold their defaults.
  EXPECT_EQ(written, json::parse(R"({"enabled":true,"retentionDays":30,"includeImages":true,
                                     "keepPinnedForever":true,"maxItems":200,
                                     "excludedBundleIDs":["org.keepassxc.KeePassXC","com.bitwarden.desktop","1password",
                                       "org.gnome.World.Secrets","org.gnome.seahorse.Application",
                                       "org.kde.kwalletmanager5"]})"));
}

TEST(ClipboardSettings, RejectsValuesOfTheWrongType) {
  // Leniency ends at the type: 2.5 is not rounded, 1 is not taken as true, and one number among
  // the excluded ids rejects the whole document.
  for (const char* text : {R"({"maxItems":"200"})", R"({"maxItems":2.5})", R"({"enabled":1})",
                           R"({"retentionDays":"30"})", R"({"excludedBundleIDs":"com.bitwarden.desktop"})",
                           R"({"excludedBundleIDs":[1]})", R"({"keepPinnedForever":"no"})", R"([])"}) {
    EXPECT_THROW(json::parse(text).get<ClipboardSettings>(), DecodeError) << text;
  }
}

}  // namespace
}  // namespace vesk
