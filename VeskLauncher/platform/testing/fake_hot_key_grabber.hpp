#pragma once
// Grabs in memory: a test lists the combinations "another program" holds, presses a
// grabbed shortcut by hand and reads which ids hold grabs.
#include <map>
#include <vector>

#include "platform/hot_key_grabber.hpp"

namespace vesk::testing {

class FakeHotKeyGrabber final : public HotKeyGrabber {
 public:
  bool grab(std::uint32_t id, const KeyCombo& combo) override;
  void ungrab(std::uint32_t id) override { grabs_.erase(id); }
  void setPressHandler(PressHandler handler) override { handler_ = std::move(handler); }

  std::vector<KeyCombo> heldElsewhere;  // grab() refuses these
  // Presses `combo` as the user would: reported when some id holds it.
  void press(const KeyCombo& combo);
  const std::map<std::uint32_t, KeyCombo>& grabs() const { return grabs_; }

 private:
  std::map<std::uint32_t, KeyCombo> grabs_;
  PressHandler handler_;
};

}  // namespace vesk::testing
