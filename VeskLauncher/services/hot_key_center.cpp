#include "services/hot_key_center.hpp"

namespace vesk {

HotKeyCenter::HotKeyCenter(HotKeyGrabber& grabber, Scheduler& scheduler)
    : grabber_(grabber), scheduler_(scheduler), self_(std::make_shared<HotKeyCenter*>(this)) {
  grabber_.setPressHandler([this](std::uint32_t id) { pressed(id); });
}

HotKeyCenter::~HotKeyCenter() {
  grabber_.setPressHandler(nullptr);
  if (keyboardTaken_) grabber_.releaseKeyboard();
  for (const auto& [id, registration] : registrations_) {
    if (registration.grabbed) grabber_.ungrab(id);
  }
}

std::optional<std::uint32_t> HotKeyCenter::registerHotKey(const KeyCombo& combo, Action action) {
  if (!combo.isValidHotkey()) return std::nullopt;
  std::uint32_t id = nextID_++;
  if (suspended_) {
    registrations_.emplace(id, Registration{false, combo, std::move(action)});
    return id;
  }
  if (!grabber_.grab(id, combo)) return std::nullopt;
  registrations_.emplace(id, Registration{true, combo, std::move(action)});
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
      registration.grabbed = grabber_.grab(id, registration.combo);
    }
  }
}

bool HotKeyCenter::takeKeyboard(std::uintptr_t window) {
  if (!suspended_) return false;
  if (keyboardTaken_) grabber_.releaseKeyboard();
  keyboardTaken_ = grabber_.takeKeyboard(window);
  return keyboardTaken_;
}

void HotKeyCenter::pressed(std::uint32_t id) {
  std::weak_ptr<HotKeyCenter*> self = self_;
  scheduler_.after(std::chrono::milliseconds(0), [self, id] {
    auto alive = self.lock();
    if (!alive) return;
    HotKeyCenter& center = **alive;
    if (center.suspended_) return;
    auto it = center.registrations_.find(id);
    if (it == center.registrations_.end()) return;
    Action action = it->second.action;  // the action may unregister itself
    if (action) action();
  });
}

}  // namespace vesk
