#pragma once
// The registry of global shortcuts: the launcher's own, the workflows' hot keys, and a
// suspension while the user records a new shortcut. Owned by the application delegate;
// main thread only. Actions run on the main thread, one at a time, in the order of the
// presses, never inside the call that registered them; so do the reports of a desktop that
// binds the shortcuts itself.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "base/weak_self.hpp"
#include "foundation/key_combo.hpp"
#include "platform/hot_key_grabber.hpp"
#include "platform/hot_key_suspension.hpp"
#include "platform/scheduler.hpp"

namespace vesk {

class HotKeyCenter final : public HotKeySuspension {
 public:
  using Action = std::function<void(const HotKeyPress& press)>;
  using BindingObserver = std::function<void(const DesktopBinding& binding)>;

  HotKeyCenter(HotKeyGrabber& grabber, Scheduler& scheduler);
  ~HotKeyCenter() override;
  HotKeyCenter(const HotKeyCenter&) = delete;
  HotKeyCenter& operator=(const HotKeyCenter&) = delete;

  // The new registration's id, or nothing when the combination is refused (no modifier and
  // not F1 to F20; that uses up no id) or the system refuses it (that uses up the id).
  // `onBinding` hears how a desktop that binds shortcuts itself answered, each time it does.
  std::optional<std::uint32_t> registerHotKey(const KeyCombo& combo, const HotKeyPurpose& purpose, Action action,
                                              BindingObserver onBinding = nullptr);
  // Removes the registrations; ids that are not registered are ignored.
  void unregister(std::uint32_t id);
  void unregister(const std::vector<std::uint32_t>& ids);
  // Silences every shortcut (true) or brings them back (false), keeping ids. A shortcut the
  // system refuses on resume stays registered but silent until registered anew.
  void setSuspended(bool suspended) override;
  bool takeKeyboard(std::uintptr_t window) override;
  bool isSuspended() const { return suspended_; }

 private:
  struct Registration {
    bool grabbed = false;  // held system-wide now
    KeyCombo combo;
    HotKeyPurpose purpose;
    Action action;
    BindingObserver onBinding;
  };
  void pressed(std::uint32_t id, const HotKeyPress& press);
  void settled(std::uint32_t id, const DesktopBinding& binding);

  HotKeyGrabber& grabber_;
  Scheduler& scheduler_;
  std::map<std::uint32_t, Registration> registrations_;
  std::uint32_t nextID_ = 1;
  bool suspended_ = false;
  bool keyboardTaken_ = false;         // by takeKeyboard(), until the suspension ends
  WeakSelf<HotKeyCenter> self_{this};  // queued presses find the centre gone through this
};

}  // namespace vesk
