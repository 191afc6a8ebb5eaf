#pragma once
// Whether the session lets this program watch the keyboard and post keys for the user:
// snippet expansion, text insertion and pasting need it. Main thread only.
#include <string_view>

namespace vesk {

// What the application says wherever input is not trusted: nothing but the session grants it.
inline constexpr std::string_view kNeedsX11Session = "Snippets and pasting need an X11 session.";

class InputTrust {
 public:
  virtual ~InputTrust() = default;
  virtual bool isTrusted() const = 0;
};

}  // namespace vesk
