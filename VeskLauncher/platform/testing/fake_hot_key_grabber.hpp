#pragma once
// Grabs in memory: a test lists the combinations "another program" holds, presses a
// grabbed shortcut by hand, answers as a desktop that binds shortcuts itself would, and reads
// which ids hold grabs and what they are for.
#include <map>
#include <optional>
#include <vector>

#include "platform/hot_key_grabber.hpp"

namespace vesk::testing {

class FakeHotKeyGrabber final : public HotKeyGrabber {
 public:
  bool grab(std::uint32_t id, const KeyCombo& combo, const HotKeyPurpose& purpose) override;
  void ungrab(std::uint32_t id) override { grabs_.erase(id); }
  void setPressHandler(PressHandler handler) override { handler_ = std::move(handler); }
  void setBindingHandler(BindingHandler handler) override { bindingHandler_ = std::move(handler); }
  bool takeKeyboard(std::uintptr_t window) override;
  void releaseKeyboard() override { keyboardFor_.reset(); }

  std::vector<KeyCombo> heldElsewhere;  // grab() refuses these
  bool keyboardHeldElsewhere = false;   // takeKeyboard() refuses
  // Presses `combo` as the user would: reported when some id holds it.
  void press(const KeyCombo& combo, const HotKeyPress& press = {});
  // The desktop's later answer to the grab of `id`.
  void settle(std::uint32_t id, const DesktopBinding& binding) {
    if (bindingHandler_) bindingHandler_(id, binding);
  }
  const std::map<std::uint32_t, KeyCombo>& grabs() const { return grabs_; }
  // What each grab was for, the released ones included.
  const std::map<std::uint32_t, HotKeyPurpose>& purposes() const { return purposes_; }
  // The window the keyboard is taken for, while it is.
  std::optional<std::uintptr_t> keyboardFor() const { return keyboardFor_; }

 private:
  std::map<std::uint32_t, KeyCombo> grabs_;
  std::map<std::uint32_t, HotKeyPurpose> purposes_;
  std::optional<std::uintptr_t> keyboardFor_;
  PressHandler handler_;
  BindingHandler bindingHandler_;
};

}  // namespace vesk::testing
