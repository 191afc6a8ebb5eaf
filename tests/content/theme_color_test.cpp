/*
 * Pins how theme colours are read from hex text, printed back and carried through JSON. Components
 * are fractions from 0 to 1, so the tests compare against byte values divided by 255. Reading
 * accepts several spellings, whereas printing gives a single form with eight uppercase digits, so
 * a round trip normalises the text.
 */
#include "content/theme_color.hpp"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "foundation/json_read.hpp"

namespace vesk {
namespace {

// The comparisons are exact, so an expected component has to be computed with the same division as
// the one that was read; a rounded decimal would not be equal.
ThemeColor bytes(int red, int green, int blue, int alpha) {
  return ThemeColor{red / 255.0, green / 255.0, blue / 255.0, alpha / 255.0};
}

struct Accepted {
  std::string text;
  ThemeColor expected;
};

TEST(ThemeColorTest, ReadsTheAcceptedForms) {
  // Three digits are doubled one by one, so "a" becomes AA, and forms without alpha digits are
  // opaque. Spaces and tabs around the text are dropped, and letter case doesn't matter.
  const Accepted cases[] = {
      {"#abc", bytes(0xAA, 0xBB, 0xCC, 0xFF)},
      {"abc", bytes(0xAA, 0xBB, 0xCC, 0xFF)},
      {"  \t#abc\t ", bytes(0xAA, 0xBB, 0xCC, 0xFF)},
      {"\u00A0#abc\u2003", bytes(0xAA, 0xBB, 0xCC, 0xFF)},  // no-break space, em space
      {"#0A84FF", bytes(0x0A, 0x84, 0xFF, 0xFF)},
      {"#0a84ff", bytes(0x0A, 0x84, 0xFF, 0xFF)},
      {"#0A84FFFF", bytes(0x0A, 0x84, 0xFF, 0xFF)},
      {"0A84FF24", bytes(0x0A, 0x84, 0xFF, 0x24)},
      {"#00000000", bytes(0, 0, 0, 0)},
      {"#FFFFFFFF", bytes(255, 255, 255, 255)},
      // A sign is part of the number: "+" and seven digits, "-" only with a value of zero.
      {"#+FFFFFFF", bytes(0x0F, 0xFF, 0xFF, 0xFF)},
      {"#-0000000", bytes(0, 0, 0, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto color = ThemeColor::fromHex(c.text);
    ASSERT_TRUE(color.has_value());
    EXPECT_EQ(*color, c.expected);
  }
}

TEST(ThemeColorTest, RejectsEverythingElse) {
  // Line breaks are not trimmed, unlike spaces and tabs. Without the "#" the text must have 3, 6
  // or 8 characters, with one sign at most, and full-width letters or a letter carrying an accent
  // are no hex digits.
  const std::string rejected[] = {
      "",          "#",        "##abc",     "#abcd",      "#12345",      "#0A84FFF",  "#0A84FFFFF",
      "#GGGGGG",   "0x0A84FF", "#0A84FF\n", "\n#0A84FF",  "#0A84FF\r\n", "#-0000001", "#++FFFFFF",
      "#+-000000", "# abc",    "#ａｂｃ",   "#a\u0301bc", "#1",          "#12",
  };
  for (const auto& text : rejected) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ThemeColor::fromHex(text).has_value());
  }
}

TEST(ThemeColorTest, PrintsClampedRoundedUppercaseHex) {
  struct Case {
    ThemeColor color;
    std::string expected;
  };
  // Values that aren't finite must still print: NaN becomes 00, and the infinities go to the
  // nearer end of the range.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {{1.2, -0.1, 0.5, 1}, "#FF0080FF"},  // 0.5 x 255 = 127.5 rounds up
      {{0.0, 0.0, 0.0, 0.0}, "#00000000"},
      {{10.0 / 255, 132.0 / 255, 1, 36.0 / 255}, "#0A84FF24"},
      {{1.5 / 255, 2.5 / 255, 0.5 / 255, 254.5 / 255}, "#020301FF"},  // halves away from zero
      {{0.3, 0.7, 1e-9, 1 - 1e-9}, "#4DB300FF"},                      // 76.5 -> 77, 178.5 -> 179
      {{nan, nan, nan, nan}, "#00000000"},
      {{infinity, -infinity, nan, 1}, "#FF0000FF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(c.color.hexString(), c.expected);
  }
}

TEST(ThemeColorTest, PrintingAndReadingKeepsEveryByteValue) {
  for (int value = 0; value <= 255; ++value) {
    // The channels get different values so that swapped ones show up: 10 gives 0A, F5, 05 and 0A.
    ThemeColor color = bytes(value, 255 - value, value / 2, value);
    auto back = ThemeColor::fromHex(color.hexString());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, color) << value;
  }
  // Other components come back as the nearest multiple of 1/255.
  auto back = ThemeColor::fromHex(ThemeColor{0.3, 0.001, 0.999, 0.5}.hexString());
  ASSERT_TRUE(back.has_value());
  // Times 255 the components are 76.5, 0.255, 254.745 and 127.5, which round to 77, 0, 255 and
  // 128.
  EXPECT_EQ(*back, bytes(77, 0, 255, 128));
}

TEST(ThemeColorTest, JsonIsTheColourText) {
  EXPECT_EQ(nlohmann::json(bytes(0x0A, 0x84, 0xFF, 0xFF)), nlohmann::json("#0A84FFFF"));
  EXPECT_EQ(nlohmann::json(" #abc ").get<ThemeColor>(), bytes(0xAA, 0xBB, 0xCC, 0xFF));
}

TEST(ThemeColorTest, JsonThatIsNoColourFailsWithTheTextAsItStood) {
  try {
    (void)nlohmann::json(" #GG ").get<ThemeColor>();
    // Without this line the test would pass if nothing was thrown.
    FAIL() << "expected a decoding error";
  } catch (const DecodeError& error) {
    // The double space is right: one belongs to the message, the other to the untrimmed input.
    EXPECT_EQ(std::string(error.what()), "Invalid colour  #GG ");
  }
  // JSON of another type must fail with the same error type as bad text, so callers need to catch
  // only one.
  EXPECT_THROW((void)nlohmann::json(0xFFFFFFFF).get<ThemeColor>(), DecodeError);
  EXPECT_THROW((void)nlohmann::json(nullptr).get<ThemeColor>(), DecodeError);
}

}  // namespace
}  // namespace vesk
