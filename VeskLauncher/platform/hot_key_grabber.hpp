#pragma once
// Grabs global shortcuts system-wide for HotKeyCenter, its only caller. Main thread only;
// the press handler runs on the main thread once per press of a grabbed shortcut (a held
// key that repeats reports nothing more).
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/key_combo.hpp"

namespace vesk {

// What a global shortcut is for, as a desktop that binds shortcuts itself lists it in its
// keyboard settings.
struct HotKeyPurpose {
  std::string name;         // the same from one start to the next: "launcher", "workflow/<id>/<node>"
  std::string description;  // what it does: "Show or hide Vesk Launcher"
  bool operator==(const HotKeyPurpose&) const = default;
};

// One press of a grabbed shortcut.
struct HotKeyPress {
  // The token a desktop hands with the press so that the window it opens may take the
  // keyboard (xdg-activation); empty where the desktop gives none.
  std::string activationToken;
  bool operator==(const HotKeyPress&) const = default;
};

// How a desktop that binds shortcuts itself answered a grab after grab() returned: it binds
// them asynchronously and may bind another trigger than the one asked for, or none.
struct DesktopBinding {
  enum class Outcome {
    bound,         // the desktop delivers it; `trigger` says how it reads there
    refused,       // the desktop bound nothing; `reason` says why, in words for the user
    heldElsewhere  // no desktop binding, and another program holds the combination
  };
  Outcome outcome = Outcome::bound;
  std::string trigger;  // the desktop's own words for the keys it bound ("Ctrl+Space"); may be empty
  std::string reason;   // a clause: "the request was cancelled"
  bool operator==(const DesktopBinding&) const = default;
};

class HotKeyGrabber {
 public:
  using PressHandler = std::function<void(std::uint32_t id, const HotKeyPress& press)>;
  using BindingHandler = std::function<void(std::uint32_t id, const DesktopBinding& binding)>;

  virtual ~HotKeyGrabber() = default;
  // Grabs `combo` under `id` for `purpose`. False when the system refuses it: another program
  // (or this one, under another id) holds it, or the key has no place on this system. A
  // desktop that binds shortcuts itself answers later, through the binding handler.
  virtual bool grab(std::uint32_t id, const KeyCombo& combo, const HotKeyPurpose& purpose) = 0;
  // Releases the grab of `id`; an id without a grab is ignored.
  virtual void ungrab(std::uint32_t id) = 0;
  virtual void setPressHandler(PressHandler handler) = 0;
  // Grabs settled by grab()'s answer alone (X11's) never call it.
  virtual void setBindingHandler(BindingHandler) {}
  // Takes every press of the keyboard for our window `window` (its native id), the window
  // manager's own bindings included, until releaseKeyboard(). False when the system refuses:
  // another program holds the keyboard, or the window is not on screen. The system gives the
  // keyboard back by itself when the window leaves the screen.
  virtual bool takeKeyboard(std::uintptr_t window) = 0;
  // Gives the keyboard back; nothing when it is not taken.
  virtual void releaseKeyboard() = 0;
};

}  // namespace vesk
