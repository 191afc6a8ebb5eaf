#pragma once
// Posts synthetic key presses to whatever window has the keyboard focus, as if typed: text
// insertion (Ctrl+V, Ctrl+C) and the snippet expander (Backspace, arrows, short texts) use it.
// Main thread only. On X11 every event posted is first announced to the shared ExpectedKeyEvents,
// so a keyboard watcher of this program can tell these keys from the user's. In a Wayland
// session no single route reaches every window: whenReachable says whether one does now.
// Where the route allows, the keys typed meanwhile can be held back from every window while
// the program's own keys go (holdTypedKeys), and given back after them in their order, at the
// latest when the hold's own clock runs out, whatever the main thread does meanwhile.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

namespace vesk {

// Modifier flags of postKey, in the system's own event-flag numbering.
namespace EventFlags {
inline constexpr std::uint64_t shift = 0x20000;
inline constexpr std::uint64_t control = 0x40000;   // Super on X11
inline constexpr std::uint64_t option = 0x80000;    // Alt
inline constexpr std::uint64_t command = 0x100000;  // Ctrl
}  // namespace EventFlags

// One key of a sequence posted in one go: a stored key code and the modifiers held for it.
struct KeyStroke {
  std::uint16_t keyCode;
  std::uint64_t flags = 0;

  bool operator==(const KeyStroke&) const = default;
};

// What postKeys did.
enum class Posting {
  posted,     // every key went, in their order
  holdEnded,  // the hold's clock gave the held keys back before; nothing was posted
};

// What typeText did.
enum class Typing {
  typed,      // every key went, the held keys given back after them
  cannot,     // this route cannot type the text; nothing was posted
  holdEnded,  // the hold's clock gave the held keys back before; nothing was posted
  // Ctrl, Alt or Super is held down (the user starts a chord): the window would take each key
  // as a chord, so nothing was posted.
  chordHeld,
};

class KeyPoster {
 public:
  virtual ~KeyPoster() = default;
  // One press and release of the key `keyCode` (a stored key code) with the modifiers of
  // `flags` held. A key with no place on this system is not posted, and neither is any key
  // while a hold the clock ended has not been released by releaseTypedKeys().
  virtual void postKey(std::uint16_t keyCode, std::uint64_t flags) = 0;
  // Posts `keys` in their order, all in one go: while a hold lasts they go together before its
  // clock can end it (which then waits for the last of them), and the hold goes on after them.
  // None goes where the clock has ended the hold; a key with no place on this system is left out.
  virtual Posting postKeys(std::span<const KeyStroke> keys) = 0;
  // Types `text` (printable characters, one line) as key events, `erase` Backspaces first, all
  // in one go; a hold under way then ends, the held keys going after ours.
  virtual Typing typeText(std::string_view text, std::size_t erase) = 0;
  // Calls `answer` on the main thread with whether keys posted next reach the window that has
  // the keyboard focus: at once where the route is open (XTest, a virtual keyboard), once the
  // route runs where the desktop may ask the user first (the RemoteDesktop portal); false where
  // no route reaches that window. May call it before returning.
  virtual void whenReachable(std::function<void(bool)> answer) = 0;
  // Holds every key typed from now on (by the user or another program) away from every window,
  // while the keys posted meanwhile go to the focused one, until releaseTypedKeys() gives the
  // held keys back there, in their order, after those posted. The key tap reports where among
  // the typed keys the hold began (TapEvent::Type::holdBegan): a key it reported before that
  // one reached its window. False where this route cannot hold keys; nothing is held then.
  // A hold already taken goes on. The hold ends by itself holdLimit after it was taken.
  virtual bool holdTypedKeys() = 0;
  // Whether the hold taken last still holds: false once its clock has given the keys back.
  virtual bool isHolding() const = 0;
  // Gives back what the hold took and ends it (a hold the clock ended is done with: keys may
  // be posted again); without a hold nothing happens.
  virtual void releaseTypedKeys() = 0;
  // The characters texts typed later may hold (those of the snippets typed as keys), given
  // anew whenever they change: where the layout lacks one, the route gets a key for it ready
  // now and after each change of the layout, so that typing the text changes no keymap (on
  // X11 a keymap change has the window manager let go of its shortcuts for a moment). Routes
  // that type no text need nothing.
  virtual void keepBound(std::u32string_view /*characters*/) {}

  // How long a hold lasts at most, from holdTypedKeys() to the held keys given back.
  static constexpr auto holdLimit = std::chrono::milliseconds(800);
};

// postKeys for a route that holds no keys: nothing can end between two of them.
inline Posting postEach(KeyPoster& poster, std::span<const KeyStroke> keys) {
  for (const KeyStroke& key : keys) poster.postKey(key.keyCode, key.flags);
  return Posting::posted;
}

}  // namespace vesk
