#pragma once
// The desktop's own keyboard shortcuts that run a command: GNOME's custom keybindings, kept by
// its settings daemon. The application keeps one of them, its own, at a path of its own; the
// user's other bindings are read to keep the list whole and never changed. Main thread only;
// every call is short (the settings are read from memory, writes are sent on without waiting).
// The application uses GioCustomKeybindings; tests use MemoryCustomKeybindings.
#include <optional>
#include <string>

namespace vesk {

struct CustomKeybinding {
  std::string name;     // as GNOME's Settings lists it
  std::string command;  // what the desktop runs on the key
  std::string binding;  // the key in GNOME's accelerator form, "<Control>space"
  bool operator==(const CustomKeybinding&) const = default;
};

struct KeybindingError {
  std::string message;  // a sentence saying what could not be done and why
  bool operator==(const KeybindingError&) const = default;
};

class CustomKeybindings {
 public:
  virtual ~CustomKeybindings() = default;
  // Ours, while the desktop's list holds it; nothing otherwise.
  virtual std::optional<CustomKeybinding> ours() const = 0;
  // Writes ours and adds it to the list where it is missing. Each returns the failure, or
  // nothing when the change was made.
  virtual std::optional<KeybindingError> write(const CustomKeybinding& binding) = 0;
  // Takes ours out of the list and forgets its keys; nothing to do is no failure.
  virtual std::optional<KeybindingError> remove() = 0;
};

}  // namespace vesk
