#pragma once
// What the desktop gave the user's action that asked for one of our windows, so that the
// window may take the keyboard focus: an X11 startup notification id (DESKTOP_STARTUP_ID,
// which ends in "_TIME<server time>" when its launcher knew the time) or a Wayland
// xdg-activation token (XDG_ACTIVATION_TOKEN, the GlobalShortcuts portal's activation_token).
// A plain value: any thread.
#include <cstdint>
#include <string>

namespace vesk {

struct ActivationToken {
  std::string startupId;
  std::string xdgActivation;

  // The tokens of this process's environment, which its launcher set for it.
  static ActivationToken ofThisProcess();

  // The X server time of the user's action that the startup id carries; 0 when it has none.
  std::uint32_t startupTime() const;

  bool empty() const { return startupId.empty() && xdgActivation.empty(); }
  bool operator==(const ActivationToken&) const = default;
};

}  // namespace vesk
