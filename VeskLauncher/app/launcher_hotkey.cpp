#include "app/launcher_hotkey.hpp"

#include <string>
#include <utility>

#include "foundation/standard_error.hpp"
#include "model/app_model.hpp"

namespace vesk {

LauncherHotkey::LauncherHotkey(HotKeyCenter& hotKeys, AppModel& model,
                               std::function<void(const ActivationToken&)> toggle, std::function<void()> registered)
    : hotKeys_(hotKeys), model_(model), toggle_(std::move(toggle)), registered_(std::move(registered)) {}

void LauncherHotkey::registerHotkey() {
  if (id_) hotKeys_.unregister(*id_);
  saidUnavailable_ = false;
  const KeyCombo combo = model_.settings->hotkey;
  // The desktop's activation token of a press goes to the panel, so that it may take the
  // keyboard where the desktop handed the press.
  id_ = hotKeys_.registerHotKey(
      combo, kLauncherHotKeyPurpose, self_.guard([](LauncherHotkey& self, const HotKeyPress& press) {
        self.toggle_(ActivationToken{.startupId = {}, .xdgActivation = press.activationToken});
      }),
      self_.guard([combo](LauncherHotkey& self, const DesktopBinding& binding) { self.desktopBound(combo, binding); }));
  if (!id_) sayUnavailable(combo, {});
  model_.refusedHotkey.set(id_ ? std::nullopt : std::optional<KeyCombo>(combo));
  model_.desktopHotkey.set(std::nullopt);
  registered_();
}

void LauncherHotkey::desktopBound(const KeyCombo& combo, const DesktopBinding& binding) {
  if (combo != model_.settings->hotkey) return;  // an answer for a shortcut no longer set
  const bool elsewhere = binding.outcome == DesktopBinding::Outcome::heldElsewhere;
  if (binding.outcome == DesktopBinding::Outcome::bound) saidUnavailable_ = false;
  if (binding.outcome != DesktopBinding::Outcome::bound)
    sayUnavailable(combo, elsewhere ? std::string() : binding.reason);
  model_.refusedHotkey.set(elsewhere ? std::optional<KeyCombo>(combo) : std::nullopt);
  model_.desktopHotkey.set(elsewhere ? std::nullopt : std::optional<DesktopBinding>(binding));
}

void LauncherHotkey::sayUnavailable(const KeyCombo& combo, const std::string& reason) {
  // A desktop may answer again for the same shortcut (a renewed portal session): said once.
  if (std::exchange(saidUnavailable_, true)) return;
  printErrorLine("Vesk Launcher: hotkey " + combo.displayString() + " is unavailable" +
                 (reason.empty() ? std::string() : ": " + reason));
}

}  // namespace vesk
