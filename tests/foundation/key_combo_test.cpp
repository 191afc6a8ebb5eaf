/*
 * Pins down how a key code with a set of modifier bits moves between its forms: typed text, the
 * plus-joined text that parses back, the text shown on screen, and JSON. The cases sit mainly in
 * tables run through one loop, so a new case is usually a new row. specString and parse are held
 * to be inverses for every named key, while displayString goes one way: it shows command as
 * "Ctrl", a word that parse reads as control. The bits are command 1, option 2, control 4 and
 * shift 8; higher bits are stored but not shown.
 */
#include "foundation/key_combo.hpp"

#include <gtest/gtest.h>

#include <set>

#include "foundation/json_read.hpp"
#include "foundation/text.hpp"

namespace vesk {
namespace {

using M = KeyCombo::Modifiers;

struct ParseCase {
  const char* text;
  // Empty when the text must be refused. A bare key is a success with M{0}, so the two outcomes
  // stay distinct.
  std::optional<KeyCombo> expected;
};

class KeyComboParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(KeyComboParse, ReadsText) {
  const auto& c = GetParam();
  // Both sides are optionals and are compared whole, so a refused text is never dereferenced.
  EXPECT_EQ(KeyCombo::parse(c.text), c.expected) << "text: " << c.text;
}

// Modifiers gather as a set: "control+⌃+ctrl+x" names one modifier three times and must give 4,
// where summing would give 12, which is control with shift. Keys are stricter, as "cmd+k+k" is
// refused although both pieces name the same key.
INSTANTIATE_TEST_SUITE_P(
    Texts, KeyComboParse,
    ::testing::Values(
        // Modifier words in any case and order, with spaces around the pieces, and glyphs.
        ParseCase{"cmd+shift+k", KeyCombo{40, M{9}}}, ParseCase{"CMD + Shift + K", KeyCombo{40, M{9}}},
        ParseCase{"command+shift+k", KeyCombo{40, M{9}}}, ParseCase{"shift+cmd+k", KeyCombo{40, M{9}}},
        ParseCase{"⌘+⇧+K", KeyCombo{40, M{9}}}, ParseCase{"ctrl+opt+space", KeyCombo{49, M{6}}},
        ParseCase{"alt+return", KeyCombo{36, M{2}}}, ParseCase{"opt+enter", KeyCombo{36, M{2}}},
        ParseCase{"\tcmd\t+\tk ", KeyCombo{40, M{1}}}, ParseCase{"control+⌃+ctrl+x", KeyCombo{7, M{4}}},
        ParseCase{"⌥+⌃+esc", KeyCombo{53, M{6}}}, ParseCase{"cmd+escape", KeyCombo{53, M{1}}},
        ParseCase{"cmd+backspace", KeyCombo{51, M{1}}},
        // A name with an inner space is one piece.
        ParseCase{"cmd+page up", KeyCombo{116, M{1}}}, ParseCase{"cmd+Page Down", KeyCombo{121, M{1}}},
        // "delete" is the Backspace key; forward delete only has its glyph.
        ParseCase{"cmd+delete", KeyCombo{51, M{1}}}, ParseCase{"cmd+⌦", KeyCombo{117, M{1}}},
        ParseCase{"opt+←", KeyCombo{123, M{2}}}, ParseCase{"opt+left", KeyCombo{123, M{2}}},
        ParseCase{"cmd+\\", KeyCombo{42, M{1}}}, ParseCase{"cmd+`", KeyCombo{50, M{1}}},
        ParseCase{"cmd+/", KeyCombo{44, M{1}}}, ParseCase{"cmd+6", KeyCombo{22, M{1}}},
        // Doubled, leading and trailing plus signs add nothing.
        ParseCase{"++cmd++k+", KeyCombo{40, M{1}}},
        // No modifier is needed to read a key.
        ParseCase{"f5", KeyCombo{96, M{0}}}, ParseCase{"F20", KeyCombo{90, M{0}}}, ParseCase{"k", KeyCombo{40, M{0}}},
        // Nothing: no key, two keys, unknown words, the display form, made-up names.
        ParseCase{"cmd", std::nullopt}, ParseCase{"", std::nullopt}, ParseCase{"+", std::nullopt},
        ParseCase{"cmd+", std::nullopt}, ParseCase{"cmd++", std::nullopt}, ParseCase{"cmd+k+j", std::nullopt},
        ParseCase{"cmd+kk", std::nullopt}, ParseCase{"⇧⌘K", std::nullopt}, ParseCase{"  +\t+ ", std::nullopt},
        ParseCase{"cmd+key 10", std::nullopt}, ParseCase{"hyper+k", std::nullopt}, ParseCase{"cmd+f21", std::nullopt},
        ParseCase{"cmd+k+k", std::nullopt}));

TEST(KeyCombo, TextFormsOfExamples) {
  struct Case {
    KeyCombo combo;
    const char* display;
    // The text that parse reads back, except for a code without a name: "ctrl+key 10" is written
    // for code 10, but parse refuses "key 10".
    const char* plus;
  };
  // The two texts order modifiers differently. With all four bits set the display runs command,
  // option, shift, control, while the plus text runs control, option, shift, command. The word
  // "delete" also changes meaning: it is key 51 in the plus text and key 117 on screen.
  const Case cases[] = {
      {KeyCombo::defaultHotkey, "Ctrl+Space", "cmd+space"},
      {KeyCombo{49, M::option}, "Alt+Space", "opt+space"},
      {KeyCombo{40, M::command | M::shift}, "Ctrl+Shift+K", "shift+cmd+k"},
      {KeyCombo{96, M{}}, "F5", "f5"},
      {KeyCombo{0, M{15}}, "Ctrl+Alt+Shift+Super+A", "ctrl+opt+shift+cmd+a"},
      {KeyCombo{10, M::control}, "Super+Key 10", "ctrl+key 10"},
      {KeyCombo{116, M::option}, "Alt+Page Up", "opt+page up"},
      {KeyCombo{117, M{}}, "Delete", "⌦"},
      {KeyCombo{51, M::command}, "Ctrl+Backspace", "cmd+delete"},
      {KeyCombo{36, M{}}, "Enter", "return"},
      // Bits beyond the four flags are kept but shown nowhere.
      {KeyCombo{49, M{16}}, "Space", "space"},
      {KeyCombo{49, M{16 | 1}}, "Ctrl+Space", "cmd+space"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.combo.displayString(), c.display);
    EXPECT_EQ(c.combo.specString(), c.plus);
  }
}

// How keys read on screen: modifiers as the words a Linux keyboard prints, always in the order
// Ctrl, Alt, Shift, Super (the stored control modifier is Super), then the key.
TEST(KeyCombo, DisplayReadsAsTheKeyboardPrintsIt) {
  const std::pair<KeyCombo, const char*> cases[] = {
      {{40, M::command}, "Ctrl+K"},
      {{49, M::option}, "Alt+Space"},
      {{9, M::command | M::shift}, "Ctrl+Shift+V"},
      {{40, M::control}, "Super+K"},
      {{40, M::shift | M::command}, "Ctrl+Shift+K"},
      {{36, M{}}, "Enter"},
      {{36, M::command}, "Ctrl+Enter"},
      {{36, M::shift}, "Shift+Enter"},
      {{51, M{}}, "Backspace"},
      {{117, M{}}, "Delete"},
      {{117, M::command}, "Ctrl+Delete"},
      {{48, M{}}, "Tab"},
      {{53, M{}}, "Esc"},
      {{49, M{}}, "Space"},
      {{96, M{}}, "F5"},
      {{90, M::control | M::shift}, "Shift+Super+F20"},
      {{123, M::option}, "Alt+←"},
      {{126, M::command}, "Ctrl+↑"},
      {{124, M{}}, "→"},
      {{125, M::command}, "Ctrl+↓"},
      {{16, M::command}, "Ctrl+Y"},
      {{43, M::command}, "Ctrl+,"},
      {{18, M::command}, "Ctrl+1"},
      {{44, M::option | M::control}, "Alt+Super+/"},
      {{5, M::control | M::option | M::command}, "Ctrl+Alt+Super+G"},
      {{121, M::shift}, "Shift+Page Down"},
  };
  for (const auto& [combo, shown] : cases) EXPECT_EQ(combo.displayString(), shown) << combo.specString();
  // The modifiers are an optional second argument; left out, as in the next check, the key reads
  // alone.
  EXPECT_EQ(keyText(KeyCode::returnKey, M::command), "Ctrl+Enter");
  EXPECT_EQ(keyText(KeyCode::escape), "Esc");
  EXPECT_EQ(modifiersDisplayString(M{15}), "Ctrl+Alt+Shift+Super");
  EXPECT_EQ(modifiersDisplayString(M::control), "Super");
  // An empty set gives no text and no stray plus sign. The loop below relies on this to tell
  // whether a plus belongs before the key.
  EXPECT_EQ(modifiersDisplayString(M{}), "");

  // Every combination of every key reads in words: no Mac glyph anywhere, the modifiers in
  // their order, and the key's own name last.
  const char* glyphs[] = {"⌘", "⌥", "⌃", "⇧", "↩", "⌫", "⌦"};
  for (const auto& [code, keyName] : KeyCode::names()) {
    // Counting from 0 to 15 goes through every subset of the four modifier bits.
    for (std::uint32_t bits = 0; bits < 16; ++bits) {
      const std::string shown = KeyCombo{code, M{bits}}.displayString();
      // The arrow signs are not among the glyphs searched for, because the arrow keys are shown as
      // those very signs.
      for (const char* glyph : glyphs) EXPECT_EQ(shown.find(glyph), std::string::npos) << shown;
      EXPECT_TRUE(shown.ends_with(KeyCode::displayName(code))) << shown;
      const std::string held = modifiersDisplayString(M{bits});
      // States the exact joining rule. For key 40 with bits 5, held is "Ctrl+Super" and the whole
      // must be "Ctrl+Super+K".
      EXPECT_EQ(shown, held.empty() ? KeyCode::displayName(code) : held + "+" + KeyCode::displayName(code));
    }
  }
}

// The round trip holds only within these bounds. A code without a name writes a text that parse
// refuses, and bits from 16 up are dropped by specString, so M{16} on Space would come back as
// M{0}.
TEST(KeyCombo, EveryNamedKeyReadsBackFromItsPlusText) {
  for (const auto& [code, keyName] : KeyCode::names()) {
    for (std::uint32_t modifiers = 0; modifiers < 16; ++modifiers) {
      KeyCombo combo{code, M{modifiers}};
      EXPECT_EQ(KeyCombo::parse(combo.specString()), combo) << combo.specString();
    }
  }
}

TEST(KeyCode, NamesTable) {
  const auto& names = KeyCode::names();
  EXPECT_EQ(names.size(), 81u);
  // Names are read without regard to case, so two that differed only in case could not be told
  // apart when parsed. Lowercasing them into a set would merge such a pair and lower the count.
  std::set<std::string> lowered;
  for (const auto& [code, keyName] : names) lowered.insert(text::lowercased(keyName));
  EXPECT_EQ(lowered.size(), 81u) << "names must differ regardless of case";

  // A code missing from the table still gets a name made from its number. That name is for showing
  // only, as the last check here finds no code for it.
  EXPECT_EQ(KeyCode::name(10), "Key 10");
  EXPECT_EQ(KeyCode::name(117), "⌦");
  EXPECT_EQ(KeyCode::name(49), "Space");
  EXPECT_EQ(KeyCode::name(42), "\\");
  EXPECT_EQ(KeyCode::name(50), "`");
  EXPECT_EQ(KeyCode::name(22), "6");
  EXPECT_EQ(KeyCode::name(23), "5");
  EXPECT_EQ(KeyCode::name(64), "F17");
  EXPECT_EQ(KeyCode::aliases().size(), 12u);

  EXPECT_EQ(KeyCode::code("PAGE UP"), 116u);
  // Lookup takes other words for a key too: "Backspace" finds 51, although specString writes that
  // key as "delete".
  EXPECT_EQ(KeyCode::code("Backspace"), 51u);
  EXPECT_EQ(KeyCode::code("key 10"), std::nullopt);
}

// A function key may be a hotkey by itself; other keys need at least one modifier bit.
TEST(KeyCode, FunctionKeysAndHotkeyRule) {
  // Asserted before the loop, since an empty list would let the loop pass without checking
  // anything.
  ASSERT_EQ(KeyCode::functionKeys().size(), 20u);
  for (std::uint32_t code : KeyCode::functionKeys()) {
    const std::string keyName = KeyCode::name(code);
    EXPECT_EQ(keyName[0], 'F') << code;
    EXPECT_TRUE((KeyCombo{code, M{}}.isValidHotkey())) << keyName;
  }
  EXPECT_TRUE(KeyCombo::parse("f5")->isValidHotkey());
  EXPECT_FALSE(KeyCombo::parse("k")->isValidHotkey());
  EXPECT_FALSE((KeyCombo{49, M{}}.isValidHotkey()));
  // Bit 16 is none of the four shown modifiers, so this combination displays as plain "Space" and
  // is still valid, unlike the same key with M{0} just above.
  EXPECT_TRUE((KeyCombo{49, M{16}}.isValidHotkey())) << "any modifier bit counts";
  EXPECT_FALSE((KeyCombo{40, M{}}.isFunctionKey()));
}

TEST(KeyCombo, ModifierSetOperations) {
  // Joining sets is a bitwise or: 1 | 8 gives 9. The intersection below takes 9 & 8 back to 8.
  M both = M::command | M::shift;
  EXPECT_EQ(both.rawValue, 9u);
  EXPECT_TRUE(both.contains(M::command));
  EXPECT_FALSE(both.contains(M::option));
  EXPECT_EQ((both & M::shift), M::shift);
  EXPECT_EQ(KeyCombo::defaultHotkey, (KeyCombo{KeyCode::space, M::command}));
}

TEST(KeyCombo, HashFollowsEquality) {
  std::hash<KeyCombo> hash;
  EXPECT_EQ(hash(KeyCombo{40, M{9}}), hash(*KeyCombo::parse("shift+cmd+k")));
  // Swapping the two numbers must change the hash, so a symmetric mix such as a plain xor of both
  // fields would fail here. This asks for more than std::hash does, which only requires equal
  // values to hash alike.
  EXPECT_NE(hash(KeyCombo{40, M{9}}), hash(KeyCombo{9, M{40}}));
}

TEST(KeyComboJson, WritesBareNumbers) {
  EXPECT_EQ(json(KeyCombo::defaultHotkey), json::parse(R"({"keyCode": 49, "modifiers": 1})"));
  // The key code is the largest 32-bit unsigned number. Written through a signed 32-bit type it
  // would turn into -1, which reading refuses.
  KeyCombo odd{4294967295u, M{16}};
  EXPECT_EQ(json(odd).get<KeyCombo>(), odd);
}

TEST(KeyComboJson, ReadsEveryThirtyTwoBitNumber) {
  EXPECT_EQ(json::parse(R"({"keyCode": 40, "modifiers": 9})").get<KeyCombo>(), (KeyCombo{40, M{9}}));
  // A member that is not known is passed over, and the modifiers may fill all 32 bits.
  EXPECT_EQ(json::parse(R"({"keyCode": 0, "modifiers": 4294967295, "extra": "x"})").get<KeyCombo>(),
            (KeyCombo{0, M{4294967295u}}));
  // Reading must not mask the bits down to the four known ones, or a stored combination would
  // change on its next save.
  KeyCombo kept = json::parse(R"({"keyCode": 49, "modifiers": 16})").get<KeyCombo>();
  EXPECT_EQ(kept.modifiers.rawValue, 16u);
  EXPECT_EQ(kept.displayString(), "Space");
}

TEST(KeyComboJson, RefusesIncompleteOrOutOfRangeObjects) {
  // Several rows would slip through a plain numeric conversion as a wrong but plausible key: -1
  // wraps to 4294967295, 4294967296 wraps to 0, 49.5 is cut to 49 and true becomes 1.
  const char* documents[] = {
      R"({"keyCode": 49})",
      R"({"modifiers": 2})",
      R"({"keyCode": null, "modifiers": 2})",
      R"({"keyCode": 49, "modifiers": null})",
      R"({"keyCode": -1, "modifiers": 2})",
      R"({"keyCode": 49, "modifiers": 4294967296})",
      R"({"keyCode": 49.5, "modifiers": 2})",
      R"({"keyCode": "49", "modifiers": 2})",
      R"({"keyCode": 49, "modifiers": [2]})",
      R"({"keyCode": 49, "modifiers": true})",
      R"([49, 2])",
      R"("opt+space")",
  };
  for (const char* document : documents) {
    // Each document is well-formed JSON, so parsing succeeds and the refusal has to come from the
    // conversion. It must be a DecodeError; an unrelated exception type fails the row.
    EXPECT_THROW(json::parse(document).get<KeyCombo>(), DecodeError) << document;
  }
}

}  // namespace
}  // namespace vesk
