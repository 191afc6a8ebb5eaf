/*
 * Keeps the registered shortcuts by id and has the grabber hold them except during a suspension.
 * Presses and binding answers are not acted on in the grabber's call: pressed() and settled()
 * queue them on the scheduler and look the id up again when their turn comes. The keyboard can be
 * taken only while suspended, and resuming gives it back.
 */
#include "services/hot_key_center.hpp"

namespace vesk {

HotKeyCenter::HotKeyCenter(HotKeyGrabber& grabber, Scheduler& scheduler) : grabber_(grabber), scheduler_(scheduler) {
  grabber_.setPressHandler([this](std::uint32_t id, const HotKeyPress& press) { pressed(id, press); });
  grabber_.setBindingHandler([this](std::uint32_t id, const DesktopBinding& binding) { settled(id, binding); });
}

HotKeyCenter::~HotKeyCenter() {
  // Both handlers capture this, so they are taken off before anything else is undone.
  grabber_.setPressHandler(nullptr);
  grabber_.setBindingHandler(nullptr);
  if (keyboardTaken_) grabber_.releaseKeyboard();
  for (const auto& [id, registration] : registrations_) {
    if (registration.grabbed) grabber_.ungrab(id);
  }
}

std::optional<std::uint32_t> HotKeyCenter::registerHotKey(const KeyCombo& combo, const HotKeyPurpose& purpose,
                                                          Action action, BindingObserver onBinding) {
  if (!combo.isValidHotkey()) return std::nullopt;
  std::uint32_t id = nextID_++;
  Registration registration{false, combo, purpose, std::move(action), std::move(onBinding)};
  // While suspended the system is not asked: the caller gets an id, and the grab is first tried on
  // resume.
  if (!suspended_) {
    if (!grabber_.grab(id, combo, purpose)) return std::nullopt;
    registration.grabbed = true;
  }
  registrations_.emplace(id, std::move(registration));
  return id;
}

void HotKeyCenter::unregister(std::uint32_t id) {
  auto it = registrations_.find(id);
  if (it == registrations_.end()) return;
  if (it->second.grabbed) grabber_.ungrab(id);
  registrations_.erase(it);
}

void HotKeyCenter::unregister(const std::vector<std::uint32_t>& ids) {
  for (auto id : ids) unregister(id);
}

void HotKeyCenter::setSuspended(bool suspended) {
  if (suspended == suspended_) return;
  suspended_ = suspended;
  if (!suspended && keyboardTaken_) {
    grabber_.releaseKeyboard();
    keyboardTaken_ = false;
  }
  for (auto& [id, registration] : registrations_) {
    if (suspended && registration.grabbed) {
      grabber_.ungrab(id);
      registration.grabbed = false;
    } else if (!suspended) {
      // The answer is kept, so that a later unregister() or suspension ungrabs only what is really
      // held.
      registration.grabbed = grabber_.grab(id, registration.combo, registration.purpose);
    }
  }
}

bool HotKeyCenter::takeKeyboard(std::uintptr_t window) {
  if (!suspended_) return false;
  // An earlier hold is released first, so one release at the end is enough.
  if (keyboardTaken_) grabber_.releaseKeyboard();
  keyboardTaken_ = grabber_.takeKeyboard(window);
  return keyboardTaken_;
}

void HotKeyCenter::pressed(std::uint32_t id, const HotKeyPress& press) {
  scheduler_.after(std::chrono::milliseconds(0), self_.guard([id, press](HotKeyCenter& center) {
    // Checked when the turn comes, not when the key was pressed: a press queued before a
    // suspension or an unregister() is dropped.
    if (center.suspended_) return;
    auto it = center.registrations_.find(id);
    if (it == center.registrations_.end()) return;
    Action action = it->second.action;  // the action may unregister itself
    if (action) action(press);
  }));
}

void HotKeyCenter::settled(std::uint32_t id, const DesktopBinding& binding) {
  scheduler_.after(std::chrono::milliseconds(0), self_.guard([id, binding](HotKeyCenter& center) {
    auto it = center.registrations_.find(id);
    if (it == center.registrations_.end()) return;
    // Copied, as the observer may unregister its own id. Unlike a press, an answer is passed on
    // during a suspension too.
    BindingObserver observer = it->second.onBinding;
    if (observer) observer(binding);
  }));
}

}  // namespace vesk
