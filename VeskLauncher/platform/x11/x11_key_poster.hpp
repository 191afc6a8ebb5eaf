#pragma once
// Synthetic keys on X11 through XTest, on an X connection of its own (opened with the first
// key, not at start) so that they never wait behind Qt's requests. Called from the main
// thread; a clock thread of its own ends every hold holdLimit after it began, taking the
// same mutex as every call (each X call under it short).
// Every event is announced to the ExpectedKeyEvents first, and has reached the focused window
// when the call returns. The typed keys are held by a grab of the keyboard on that
// connection: each key of ours goes in a gap of the grab, and the held keys are posted again
// when it ends, the server grabbed meanwhile so that no other program's key can come between.
// Without an X server nothing is posted.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/expected_key_events.hpp"
#include "platform/key_poster.hpp"

struct _XDisplay;

namespace vesk {

class X11KeyPoster final : public KeyPoster {
 public:
  // Characters the layout lacks are typed on spare keys bound to them. A binding stays until
  // its key is wanted for another character or the poster ends: every change of the keymap
  // has each program fetch it anew, and a window manager let go of its shortcuts and take them
  // again meanwhile, so that an Alt+Tab in that moment would reach the window instead.
  explicit X11KeyPoster(ExpectedKeyEvents& expected);
  ~X11KeyPoster() override;  // gives back what it holds and undoes its bindings
  X11KeyPoster(const X11KeyPoster&) = delete;
  X11KeyPoster& operator=(const X11KeyPoster&) = delete;

  void postKey(std::uint16_t keyCode, std::uint64_t flags) override;
  // All in one gap of the grab.
  Posting postKeys(std::span<const KeyStroke> keys) override;
  // Each character through the key and level the layout has for it (Shift added), else on a
  // spare key bound to it. Cannot where the keys lack a spare one for each character that
  // needs it.
  Typing typeText(std::string_view text, std::size_t erase) override;
  // True whenever the X server is there: XTest reaches every X11 window.
  void whenReachable(std::function<void(bool)> answer) override;
  // False while another program grabs the keyboard (an open menu), and where no key is free
  // of symbols to mark the hold's start with.
  bool holdTypedKeys() override;
  bool isHolding() const override;
  void releaseTypedKeys() override;

 private:
  // One key event to post: the key and whether it goes down.
  struct KeyEvent {
    std::uint8_t keycode;
    bool press;
  };

  _XDisplay* display();
  // The events of one press and release of `keyCode` with the modifiers of `flags` held;
  // none for a key with no place on this system.
  static std::vector<KeyEvent> strokeEvents(std::uint16_t keyCode, std::uint64_t flags);
  void send(std::uint8_t keycode, bool press);
  // Posts `events` in a gap of the hold (when there is one) and waits until the server has
  // delivered them; a key down already is let up before our press of it. `thenGiveBack` ends
  // the hold right after them.
  void postEvents(const std::vector<KeyEvent>& events, bool thenGiveBack);
  bool grabKeyboard();
  // A key that types nothing and does nothing: its press marks where the hold began. The
  // spare keys below the top one are those typing binds.
  std::vector<std::uint8_t> spareKeycodes();
  // The key events that type `text`, binding spare keys where needed; nothing where it cannot.
  std::optional<std::vector<KeyEvent>> typingEvents(std::string_view text, std::size_t erase);
  // With the server grabbed: lets the keyboard go and posts again the keys the grab took, in
  // their order, less the mark, each with the modifiers it was typed with.
  void endHoldLocked();
  void giveBack();
  void restoreBindingsLocked();
  void runClock();

  ExpectedKeyEvents& expected_;
  mutable std::mutex mutex_;  // everything below; the display is used under it only
  std::condition_variable clockWake_;
  bool opened_ = false;
  _XDisplay* display_ = nullptr;
  std::optional<std::uint8_t> holdMark_;  // while holding: the key that marked its start
  std::chrono::steady_clock::time_point holdEnd_;
  bool lapsed_ = false;                          // the clock ended the hold; the main thread has not released it yet
  std::map<std::uint32_t, std::uint8_t> bound_;  // keysym: the spare key typing bound to it
  bool stopping_ = false;
  std::thread clock_;
};

}  // namespace vesk
