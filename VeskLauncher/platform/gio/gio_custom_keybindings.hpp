#pragma once
// GNOME's custom keybindings through GSettings: the list `custom-keybindings` of
// org.gnome.settings-daemon.plugins.media-keys, and ours as a
// ...media-keys.custom-keybinding at a path of our own. Where GNOME's schemas are not
// installed, every change fails with a sentence saying so (GSettings would end the process).
// Main thread only.
#include "platform/custom_keybindings.hpp"

namespace vesk {

class GioCustomKeybindings final : public CustomKeybindings {
 public:
  static constexpr const char* kOurPath = "/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/vesk/";

  std::optional<CustomKeybinding> ours() const override;
  std::optional<KeybindingError> write(const CustomKeybinding& binding) override;
  std::optional<KeybindingError> remove() override;
};

}  // namespace vesk
