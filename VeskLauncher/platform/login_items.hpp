#pragma once
// Whether the desktop starts the application when the user logs in, and the two changes of
// that state. Main thread only; the calls are short file operations. The application keeps
// an XDG autostart entry (AutostartLoginItems); tests use MemoryLoginItems.
#include <optional>
#include <string>

namespace vesk {

struct LoginItemError {
  std::string message;  // a sentence saying what could not be done and why
  bool operator==(const LoginItemError&) const = default;
};

class LoginItems {
 public:
  virtual ~LoginItems() = default;
  virtual bool isEnabled() const = 0;
  // Each returns the failure, or nothing when the change was made.
  virtual std::optional<LoginItemError> enable() = 0;
  virtual std::optional<LoginItemError> disable() = 0;
};

}  // namespace vesk
