#pragma once
// Records the keys a test's code posts, in order, and runs an optional reaction for each
// (a test's stand-in for the application that receives them). It reaches the focused window
// unless a test says it does not, and holds the typed keys only where a test says it can
// (the test then reports where the hold began through its key tap). lapse() is the hold's
// clock running out; a sequence posted in one go is refused whole then, and a lapse that a
// reaction to one of its keys makes comes after all of them (a test's beforePosting, before). It
// types texts only where a test says it can, and records the characters it is asked to keep bound.
#include <functional>
#include <string>
#include <vector>

#include "platform/key_poster.hpp"

namespace vesk::testing {

using PostedKey = KeyStroke;

// The keys that paste and copy, as the inserter posts them (the system's own key codes).
inline const PostedKey ctrlV{9, EventFlags::command};
inline const PostedKey ctrlC{8, EventFlags::command};
inline const PostedKey shiftInsert{114, EventFlags::shift};

class RecordingKeyPoster final : public KeyPoster {
 public:
  void postKey(std::uint16_t keyCode, std::uint64_t flags) override {
    if (lapsed) {
      ++refused;
      return;
    }
    posted.push_back(PostedKey{keyCode, flags});
    if (onKey) onKey(posted.back());
  }
  Posting postKeys(std::span<const KeyStroke> keys) override {
    if (beforePosting) beforePosting();
    if (lapsed) {
      refused += static_cast<int>(keys.size());
      return Posting::holdEnded;
    }
    posted.insert(posted.end(), keys.begin(), keys.end());
    if (onKey) {
      for (const KeyStroke& key : keys) onKey(key);
    }
    return Posting::posted;
  }
  Typing typeText(std::string_view text, std::size_t erase) override {
    if (lapsed) return Typing::holdEnded;
    if (!canType) return Typing::cannot;
    if (chordHeld) return Typing::chordHeld;
    for (std::size_t i = 0; i < erase; ++i) posted.push_back(PostedKey{51, 0});
    typed.emplace_back(text);
    if (holding) ++releases;
    holding = false;
    return Typing::typed;
  }
  void whenReachable(std::function<void(bool)> answer) override { answer(reachable); }
  bool holdTypedKeys() override {
    if (canHold && !holding) ++holds;
    holding = canHold;
    return canHold;
  }
  bool isHolding() const override { return holding; }
  void releaseTypedKeys() override {
    if (holding) ++releases;
    holding = false;
    lapsed = false;
  }
  void keepBound(std::u32string_view characters) override { kept.emplace_back(characters); }
  void lapse() {
    if (holding) ++releases;
    holding = false;
    lapsed = true;
  }

  bool reachable = true;  // false: as a native window no route reaches
  bool canHold = false;   // true: as the X11 route does while no other program grabs the keyboard
  bool holding = false;
  int holds = 0;           // holds taken
  int releases = 0;        // holds released
  bool lapsed = false;     // the clock ended the hold; keys are refused until it is released
  int refused = 0;         // keys refused meanwhile
  bool canType = false;    // true: as the X11 route does
  bool chordHeld = false;  // true: Ctrl, Alt or Super is down, and typeText types nothing
  std::vector<PostedKey> posted;
  std::vector<std::string> typed;    // the texts typed, each after its Backspaces in `posted`
  std::vector<std::u32string> kept;  // the characters keepBound() was given, each time
  std::function<void(const PostedKey&)> onKey;
  // Runs as a sequence is about to go: the clock may end the hold just then.
  std::function<void()> beforePosting;
};

}  // namespace vesk::testing
