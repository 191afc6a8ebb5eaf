#pragma once
// What a shortcut recorder needs of the global hot keys: silence them while it records, so
// the keys it is shown reach it instead of starting what they are bound to. The hot key
// centre implements it; main thread only.
namespace vesk {

class HotKeySuspension {
 public:
  virtual ~HotKeySuspension() = default;
  // Silences every shortcut (true) or brings them back (false).
  virtual void setSuspended(bool suspended) = 0;
};

}  // namespace vesk
