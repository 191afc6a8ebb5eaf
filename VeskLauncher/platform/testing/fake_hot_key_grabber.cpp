/*
 * Keeps one combination per id and refuses a second grab of a combination already held, so a press
 * reaches at most one id.
 */
#include "platform/testing/fake_hot_key_grabber.hpp"

#include <algorithm>

namespace vesk::testing {

bool FakeHotKeyGrabber::grab(std::uint32_t id, const KeyCombo& combo, const HotKeyPurpose& purpose) {
  // Stored before the checks, so a refused grab leaves its purpose too.
  purposes_[id] = purpose;
  if (std::find(heldElsewhere.begin(), heldElsewhere.end(), combo) != heldElsewhere.end()) return false;
  for (const auto& [otherID, other] : grabs_) {
    if (other == combo) return false;
  }
  grabs_[id] = combo;
  return true;
}

bool FakeHotKeyGrabber::takeKeyboard(std::uintptr_t window) {
  if (keyboardHeldElsewhere) return false;
  keyboardFor_ = window;
  return true;
}

void FakeHotKeyGrabber::press(const KeyCombo& combo, const HotKeyPress& press) {
  for (const auto& [id, held] : grabs_) {
    if (held == combo && handler_) {
      handler_(id, press);
      // Returning at once matters because the handler may change grabs_.
      return;
    }
  }
}

}  // namespace vesk::testing
