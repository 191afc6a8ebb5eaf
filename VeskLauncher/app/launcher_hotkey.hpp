#pragma once
// The launcher's own shortcut: registers the one the settings name (again whenever asked),
// toggles the panel on its press and tells the model whether the shortcut was refused here
// or bound by the desktop. Main thread only; answers that come after it is gone do nothing.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/weak_self.hpp"
#include "platform/activation_token.hpp"
#include "services/hot_key_center.hpp"

namespace vesk {

class AppModel;

// What the launcher's shortcut is for, in the desktop's keyboard settings where it binds it.
inline const HotKeyPurpose kLauncherHotKeyPurpose{"launcher", "Show or hide Vesk Launcher"};

class LauncherHotkey {
 public:
  // `toggle` runs on each press with the desktop's activation token; `registered` after every
  // registration, whether the shortcut was taken or refused.
  LauncherHotkey(HotKeyCenter& hotKeys, AppModel& model, std::function<void(const ActivationToken&)> toggle,
                 std::function<void()> registered);

  // Gives up the shortcut held so far and registers the one the settings name now.
  void registerHotkey();
  std::optional<std::uint32_t> id() const { return id_; }

 private:
  // A desktop that binds shortcuts itself answered for the launcher's shortcut `combo`.
  void desktopBound(const KeyCombo& combo, const DesktopBinding& binding);
  // Says on standard error that the shortcut does not reach the launcher, once a registration
  // (again after the desktop bound it meanwhile).
  void sayUnavailable(const KeyCombo& combo, const std::string& reason);

  HotKeyCenter& hotKeys_;
  AppModel& model_;
  std::function<void(const ActivationToken&)> toggle_;
  std::function<void()> registered_;
  std::optional<std::uint32_t> id_;
  bool saidUnavailable_ = false;
  WeakSelf<LauncherHotkey> self_{this};
};

}  // namespace vesk
