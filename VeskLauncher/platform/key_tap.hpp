#pragma once
// Watches the whole desktop's keyboard and mouse buttons without taking anything away from
// the windows that get them: the snippet expander's view of what the user types. Main
// thread only; the handler runs on the main thread, once per event, in the order the events
// happened, never inside install(). Keys this program posted itself are not reported, except
// those it posted for the user's own that it did not see typed, reported where they went.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace vesk {

struct TapEvent {
  // mouseDown: the left or the right button. holdBegan: the key poster's hold of the typed
  // keys took effect here (KeyPoster::holdTypedKeys); the keys reported after it, until the
  // hold is released, were held from the windows.
  enum class Type { keyDown, mouseDown, holdBegan };

  Type type = Type::keyDown;
  // The key in the stored key-code numbering; nothing for a key that has none.
  std::optional<std::uint16_t> keyCode;
  // What the key types with the modifiers held (empty when it types nothing).
  std::string characters;
  // The modifiers held, as EventFlags (key_poster.hpp).
  std::uint64_t flags = 0;
  // The keyboard focus is in a password prompt (pinentry, a polkit agent, a screen locker).
  bool secureInput = false;

  bool operator==(const TapEvent&) const = default;
};

class KeyTap {
 public:
  using Handler = std::function<void(const TapEvent&)>;

  virtual ~KeyTap() = default;
  // Starts watching and reporting to `handler`; false when the system refuses (no X server,
  // no RECORD extension). Installing again replaces the handler.
  virtual bool install(Handler handler) = 0;
  // Stops watching; events not yet reported are dropped. Without a tap nothing happens.
  virtual void remove() = 0;
  virtual bool isInstalled() const = 0;
};

}  // namespace vesk
