#pragma once
// How many cards the theme gallery puts side by side: as many columns of at least
// `minimum` points as fit with `spacing` between them, always at least one, sharing the
// width equally. Pure; any thread.
namespace vesk {

struct GalleryColumns {
  int count = 1;
  double width = 0;  // of each column
  bool operator==(const GalleryColumns&) const = default;
};

inline constexpr double kGalleryColumnMinimum = 210;
inline constexpr double kGallerySpacing = 18;

GalleryColumns galleryColumns(double width, double minimum = kGalleryColumnMinimum, double spacing = kGallerySpacing);

}  // namespace vesk
