/*
 * Keeps one entry in the desktop's shortcuts in step with the recorded hotkey. add() writes it on
 * request; follow() hears later changes of the hotkey and rewrites or removes the entry, as long
 * as added is true. Both end in settle(), which publishes the error or clears the last one and
 * then reads the list again.
 */
#include "services/gnome_shortcut_keeper.hpp"

#include "model/pipeline.hpp"
#include "platform/desktop_key_syntax.hpp"

namespace vesk {

GnomeShortcutKeeper::GnomeShortcutKeeper(Published<AppSettings>& settings, CustomKeybindings& desktop,
                                         std::string command)
    : settings_(settings), desktop_(desktop), command_(std::move(command)) {
  // changesOf drops the value a new subscription is handed: nothing is written at start.
  hotkeyWatch_ = settings_.subscribe(pipeline::changesOf<AppSettings, KeyCombo>(
      [](const AppSettings& all) { return all.hotkey; }, [this](const KeyCombo& hotkey) { follow(hotkey); }));
}

std::optional<CustomKeybinding> GnomeShortcutKeeper::bindingFor(const KeyCombo& hotkey) const {
  auto accelerator = gnomeAccelerator(hotkey);
  if (!accelerator) return std::nullopt;
  return CustomKeybinding{"Vesk Launcher", command_, *accelerator};
}

void GnomeShortcutKeeper::refresh() {
  const bool listed = desktop_.ours().has_value();
  if (listed != added.get()) added.set(listed);
}

void GnomeShortcutKeeper::add() {
  const KeyCombo hotkey = settings_->hotkey;
  auto binding = bindingFor(hotkey);
  if (!binding) {
    settle(KeybindingError{"GNOME cannot name the key of " + hotkey.displayString() + ". Choose another shortcut."});
    return;
  }
  settle(desktop_.write(*binding));
}

void GnomeShortcutKeeper::follow(const KeyCombo& hotkey) {
  // Goes by the last reading and does not ask the desktop again.
  if (!added.get()) return;
  // A shortcut GNOME cannot name leaves nothing behind that would run on the old keys.
  auto binding = bindingFor(hotkey);
  settle(binding ? desktop_.write(*binding) : desktop_.remove());
}

void GnomeShortcutKeeper::settle(std::optional<KeybindingError> error) {
  // The list is read after a failure too, so added tells what the desktop holds, not what was
  // attempted.
  failure.set(error ? std::optional(error->message) : std::nullopt);
  refresh();
}

}  // namespace vesk
