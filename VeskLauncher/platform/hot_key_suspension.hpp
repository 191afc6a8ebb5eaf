#pragma once
// What a shortcut recorder needs of the global hot keys: silence them while it records, so
// the keys it is shown reach it instead of starting what they are bound to, and take the
// whole keyboard for its window, so even the window manager's bindings (Alt+Space opens its
// window menu) reach it. The hot key centre implements it; main thread only.
#include <cstdint>

namespace vesk {

class HotKeySuspension {
 public:
  virtual ~HotKeySuspension() = default;
  // Silences every shortcut (true) or brings them back (false).
  // Bringing them back gives a taken keyboard back too.
  virtual void setSuspended(bool suspended) = 0;
  // While suspended, takes every key press for the window `window` (its native id). False
  // when not suspended or the system refuses; the recorder then gets the keys other programs
  // leave to it.
  virtual bool takeKeyboard(std::uintptr_t window) = 0;
};

}  // namespace vesk
