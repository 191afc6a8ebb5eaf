#pragma once
// The colour scheme the user asked the desktop for. Main thread only; reading it never
// waits: an implementation that asks another process answers from what it last heard.
namespace vesk {

enum class ColorSchemePreference { none, dark, light };

class ColorScheme {
 public:
  virtual ~ColorScheme() = default;
  virtual ColorSchemePreference preference() const = 0;
};

}  // namespace vesk
