#pragma once
// A colour of a theme: four sRGB components from 0 to 1, kept on disk as the text
// "#RRGGBBAA".
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace vesk {

struct ThemeColor {
  double red = 0;
  double green = 0;
  double blue = 0;
  double alpha = 0;

  // Reads "#RRGGBBAA", "#RRGGBB" (opaque) or "#RGB" (each digit doubled, opaque); the number
  // sign is optional and spaces and tabs around the text are ignored. Nothing for any other text.
  static std::optional<ThemeColor> fromHex(std::string_view text);

  // "#" and eight uppercase hexadecimal digits: red, green, blue, alpha. Components are limited
  // to 0...1 and rounded to the nearest 1/255, halves away from zero; a component that is not a
  // number prints as 00.
  std::string hexString() const;

  bool operator==(const ThemeColor&) const = default;
};

void to_json(nlohmann::json& j, const ThemeColor& color);
// Throws DecodeError "Invalid colour <text>" for a text that is not a colour.
void from_json(const nlohmann::json& j, ThemeColor& color);

}  // namespace vesk
