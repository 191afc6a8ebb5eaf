#pragma once
// Grabs in memory: a test lists the combinations "another program" holds, presses a
// grabbed shortcut by hand and reads which ids hold grabs.
#include <map>
#include <optional>
#include <vector>

#include "platform/hot_key_grabber.hpp"

namespace vesk::testing {

class FakeHotKeyGrabber final : public HotKeyGrabber {
 public:
  bool grab(std::uint32_t id, const KeyCombo& combo) override;
  void ungrab(std::uint32_t id) override { grabs_.erase(id); }
  void setPressHandler(PressHandler handler) override { handler_ = std::move(handler); }
  bool takeKeyboard(std::uintptr_t window) override;
  void releaseKeyboard() override { keyboardFor_.reset(); }

  std::vector<KeyCombo> heldElsewhere;  // grab() refuses these
  bool keyboardHeldElsewhere = false;   // takeKeyboard() refuses
  // Presses `combo` as the user would: reported when some id holds it.
  void press(const KeyCombo& combo);
  const std::map<std::uint32_t, KeyCombo>& grabs() const { return grabs_; }
  // The window the keyboard is taken for, while it is.
  std::optional<std::uintptr_t> keyboardFor() const { return keyboardFor_; }

 private:
  std::map<std::uint32_t, KeyCombo> grabs_;
  std::optional<std::uintptr_t> keyboardFor_;
  PressHandler handler_;
};

}  // namespace vesk::testing
