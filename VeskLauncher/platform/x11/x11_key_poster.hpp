#pragma once
// Synthetic keys on X11 through XTest, on an X connection of its own (opened with the first
// key, not at start) so that they never wait behind Qt's requests. Called from the main
// thread; a clock thread of its own ends every hold holdLimit after it began, taking the
// same mutex as every call (each X call under it short).
// Every event is announced to the ExpectedKeyEvents first, and has reached the focused window
// when the call returns. The typed keys are held by a grab of the keyboard on that
// connection: each key of ours goes in a gap of the grab, and the held keys are posted again
// when it ends, the server grabbed meanwhile so that no other program's key can come between.
// Under Xwayland, whose compositor's keys the server grab does not hold, Xwayland's own
// keyboard is grabbed too while ours go; its keys come to this connection alone, out of the
// key watcher's sight, and are posted as given back (ExpectedKeyEvents::Seen::givenBack).
// Outside a hold the clock thread also follows the keymap's changes on that connection.
// Without an X server nothing is posted.
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "platform/expected_key_events.hpp"
#include "platform/key_poster.hpp"
#include "platform/x11/x11_keyboard_map.hpp"
#include "platform/x11/xtest_keymap.hpp"

struct _XDisplay;
union _XEvent;

namespace vesk {

class X11KeyPoster final : public KeyPoster {
 public:
  // Characters the layout lacks are typed on spare keys bound to them. A binding stays until
  // its key is wanted for another character or the poster ends: every change of the keymap
  // has each program fetch it anew, and a window manager let go of its shortcuts and take them
  // again meanwhile, so that an Alt+Tab in that moment would reach the window instead. The
  // bindings are listed on the root window, so that a later poster (of any copy) takes back
  // those of one that was killed, and only those.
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
  // Binds the characters no group of the layout types at its first two levels, now and after
  // each keymap change, and undoes the bindings of characters no longer wanted.
  void keepBound(std::u32string_view characters) override;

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
  // `unseen`: a key the user typed that the key watcher did not see, which it reports here.
  void send(std::uint8_t keycode, bool press, bool unseen = false);
  // Posts `events` in a gap of the hold (when there is one) and waits until the server has
  // delivered them; a key down already is let up before our press of it. `thenGiveBack` ends
  // the hold right after them.
  void postEvents(const std::vector<KeyEvent>& events, bool thenGiveBack);
  bool grabKeyboard();
  // Under Xwayland: grabs Xwayland's own keyboard, whose keys then come to this connection
  // alone (the key watcher does not see them), while the core keyboard is let go for our
  // keys. Its device where it took it.
  std::optional<int> holdUserKeyboard();
  // The key events that type `text`, binding spare keys where needed; nothing where it cannot.
  std::optional<std::vector<KeyEvent>> typingEvents(std::string_view text, std::size_t erase);
  // With the server grabbed: lets the keyboard go and posts again the keys the grab took, in
  // their order, less the mark, each in the whole keyboard state it was typed in.
  void endHoldLocked();
  // With the server grabbed and the keyboard still: lets the keyboard go, posts `ours`, then
  // the held keys (under Xwayland with its keyboard grabbed until they are posted).
  void giveBack(const std::vector<KeyEvent>& ours);
  // A key event the grab took: the state is the event's, modifiers and group. `unseen`: taken
  // by the grab of Xwayland's keyboard, out of the key watcher's sight.
  struct HeldKey {
    bool press;
    std::uint8_t keycode;
    unsigned state;
    bool unseen = false;
  };
  // The key events the grab took that are in our queue, less the mark's.
  std::vector<HeldKey> takeHeldKeys();
  // While Xwayland's keyboard `userKeyboard` was grabbed the core keyboard saw none of its keys
  // (those in `keys`) nor its changes of modifiers: a key released then that the core one
  // still has down goes up, and the core keyboard's modifiers and group are made its own.
  void catchUpCoreKeyboard(const std::vector<HeldKey>& keys, int userKeyboard);
  using KeysDown = std::array<char, 32>;
  KeysDown keysDown();
  // Posts `events`, letting up first each key `down` holds that one of them presses.
  void sendOurs(const std::vector<KeyEvent>& events, const KeysDown& down);
  // Binds a spare key to each of `keysyms` that has none. The top spare key (a hold's mark)
  // stays free; where the others run short and `takeOthers`, keys bound to other keysyms are
  // bound anew. Whether every one has its key.
  bool bindLocked(const x11::KeyboardMap& map, const std::vector<std::uint32_t>& keysyms, bool takeOthers);
  std::set<std::uint8_t> boundKeycodesLocked() const;
  // Undoes the bindings `undo` picks whose key still carries them.
  void unbindLocked(const std::function<bool(std::uint32_t keysym)>& undo);
  // Forgets the bindings the keymap no longer carries (a layout loaded since).
  void forgetLostBindingsLocked(const x11::KeyboardMap& map);
  // The bindings on the root window, as bound_ has them now.
  void recordBindingsLocked();
  // At the connection's start: takes over the bindings the root window lists that the keymap
  // still carries, those of a poster that ended without undoing them.
  void adoptBindingsLocked();
  // Binds the kept characters the keymap lacks; `releaseOthers` undoes every other binding.
  void bindKeptLocked(bool releaseOthers);
  // Outside a hold: reads the connection's events, and binds the kept characters anew after a
  // keymap change.
  void followKeymapLocked();
  // Takes note of an event read from the connection outside giving back: a keymap notice.
  void noteKeymapNotice(const _XEvent& event);
  void wakeClock();
  void runClock();

  ExpectedKeyEvents& expected_;
  mutable std::mutex mutex_;  // everything below; the display is used under it only
  std::condition_variable clockWake_;
  bool opened_ = false;
  _XDisplay* display_ = nullptr;
  std::optional<std::uint8_t> holdMark_;             // while holding: the key that marked its start
  bool markPressed_ = false, markReleased_ = false;  // the mark's own events, read from the queue
  std::chrono::steady_clock::time_point holdEnd_;
  bool lapsed_ = false;                          // the clock ended the hold; the main thread has not released it yet
  std::map<std::uint32_t, std::uint8_t> bound_;  // keysym: the spare key typing bound to it
  std::vector<std::uint32_t> kept_;              // the keysyms keepBound() asks for
  bool keymapChanged_ = false;                   // a keymap notice the hold's end read and did not follow
  unsigned long boundKeysAtom_ = 0;              // the root window's list of bindings
  int xkbEventType_ = -1;                        // XKB's events (the keymap notices selected)
  int xiOpcode_ = -1;                            // the X Input extension's requests and events
  std::vector<HeldKey> taken_;  // held keys read from the connection in a gap of the hold, not yet given back
  std::optional<x11::XTestKeymap> xtestKeymap_;  // once the connection is open
  int clockWakeFd_ = -1;                         // wakes the clock thread from its wait on the connection
  bool stopping_ = false;
  std::thread clock_;
};

}  // namespace vesk
