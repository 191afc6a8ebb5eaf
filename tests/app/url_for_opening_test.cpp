/*
 * Checks that urlForOpening returns a well-formed URL unchanged, percent-encodes other text, and
 * gives nothing for an empty text or for bytes that are not valid UTF-8.
 */
#include <gtest/gtest.h>

#include "platform/workspace.hpp"

namespace vesk {
namespace {

TEST(UrlForOpening, WellFormedAsGivenElseEncodedElseNothing) {
  struct Case {
    const char* text;
    std::optional<std::string> url;
  };
  // Characters past ASCII are escaped per UTF-8 byte: ü is C3 BC, hence "%C3%BC".
  const Case cases[] = {
      {"https://example.com/a?b=c#d", "https://example.com/a?b=c#d"},
      {"x-apple.systempreferences:gnome-network-panel.desktop",
       "x-apple.systempreferences:gnome-network-panel.desktop"},
      {"https://example.com/a b", "https://example.com/a%20b"},
      {"https://example.com/ü", "https://example.com/%C3%BC"},
      // The encoding also covers "%" and "#", so a broken escape becomes a literal one.
      {"https://example.com/100% {x}#a#b", "https://example.com/100%25%20%7Bx%7D%23a%23b"},
      {"", std::nullopt},
      {"\xff", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(urlForOpening(c.text), c.url) << c.text;
}

}  // namespace
}  // namespace vesk
