#pragma once
// What the detail pane beside the results shows for the selected item: a large picture (the
// hero), a title, a subtitle and key/value rows. Plain values; the pictures need the
// application (main thread).
#include <string>
#include <variant>
#include <vector>

#include "platform/launcher_icon.hpp"

namespace vesk {

namespace hero {
// A 96 x 96 icon with a drop shadow.
struct Tile {
  LauncherIcon icon;
  bool operator==(const Tile&) const = default;
};
// A picture at its own proportions within 220 x 170, with a soft shadow (file thumbnails).
struct Picture {
  LauncherIcon icon;
  bool operator==(const Picture&) const = default;
};
// A picture at its own proportions within 300 x 180, rounded corners.
struct Image {
  LauncherIcon icon;
  bool operator==(const Image&) const = default;
};
// A block of text on a card.
struct Text {
  std::string text;
  bool monospaced = false;
  bool operator==(const Text&) const = default;
};
// An expression in small type above its result in very large type.
struct Calculation {
  std::string expression;
  std::string value;
  bool operator==(const Calculation&) const = default;
};
// A large, light symbol.
struct Symbol {
  std::string name;
  bool operator==(const Symbol&) const = default;
};
}  // namespace hero

using DetailHero = std::variant<hero::Tile, hero::Picture, hero::Image, hero::Text, hero::Calculation, hero::Symbol>;

struct DetailMetadata {
  std::string key;  // unique within one content
  std::string value;
  bool operator==(const DetailMetadata&) const = default;
};

struct DetailContent {
  std::string id;  // the described item's id; a late thumbnail applies only while it matches
  DetailHero hero;
  std::string title;
  std::string subtitle;  // empty: no subtitle line
  std::vector<DetailMetadata> metadata;
  bool operator==(const DetailContent&) const = default;
};

}  // namespace vesk
