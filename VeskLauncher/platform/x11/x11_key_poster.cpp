#include "platform/x11/x11_key_poster.hpp"

#include <X11/XKBlib.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <set>

#include "foundation/text.hpp"
#include "platform/x11/x11_key_table.hpp"
#include "platform/x11/xtst_library.hpp"

namespace vesk {

namespace {

constexpr std::uint16_t backspaceKeyCode = 51;

// The modifiers a held key is given back with, and the key that sets each.
struct ModifierKey {
  unsigned mask;
  std::uint8_t keycode;
};
constexpr ModifierKey chordModifiers[] = {
    {ShiftMask, x11::shiftKeycode},
    {ControlMask, x11::controlKeycode},
    {Mod1Mask, x11::altKeycode},
    {Mod4Mask, x11::superKeycode},
};

}  // namespace

X11KeyPoster::X11KeyPoster(ExpectedKeyEvents& expected) : expected_(expected) {}

X11KeyPoster::~X11KeyPoster() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  clockWake_.notify_one();
  if (clock_.joinable()) clock_.join();
  std::lock_guard lock(mutex_);
  if (holdMark_) endHoldLocked();
  restoreBindingsLocked();
  if (display_) XCloseDisplay(display_);
}

_XDisplay* X11KeyPoster::display() {
  if (!opened_) {
    opened_ = true;
    if (xtstLibrary()) display_ = XOpenDisplay(nullptr);
    if (display_) clock_ = std::thread([this] { runClock(); });
  }
  return display_;
}

std::vector<X11KeyPoster::KeyEvent> X11KeyPoster::strokeEvents(std::uint16_t keyCode, std::uint64_t flags) {
  auto keycode = x11::xKeycode(keyCode);
  if (!keycode) return {};
  std::vector<std::uint8_t> modifiers;
  if (flags & EventFlags::command) modifiers.push_back(x11::controlKeycode);
  if (flags & EventFlags::option) modifiers.push_back(x11::altKeycode);
  if (flags & EventFlags::control) modifiers.push_back(x11::superKeycode);
  if (flags & EventFlags::shift) modifiers.push_back(x11::shiftKeycode);
  std::vector<KeyEvent> events;
  for (auto modifier : modifiers) events.push_back({modifier, true});
  events.push_back({*keycode, true});
  events.push_back({*keycode, false});
  for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) events.push_back({*it, false});
  return events;
}

void X11KeyPoster::postKey(std::uint16_t keyCode, std::uint64_t flags) {
  std::lock_guard lock(mutex_);
  std::vector<KeyEvent> events = strokeEvents(keyCode, flags);
  if (events.empty() || lapsed_ || !display()) return;
  postEvents(events, false);
}

Posting X11KeyPoster::postKeys(std::span<const KeyStroke> keys) {
  // Under the one lock the clock takes too: it ends the hold before all of them or after.
  std::lock_guard lock(mutex_);
  if (lapsed_) return Posting::holdEnded;
  std::vector<KeyEvent> events;
  for (const KeyStroke& key : keys) std::ranges::copy(strokeEvents(key.keyCode, key.flags), std::back_inserter(events));
  if (!events.empty() && display()) postEvents(events, false);
  return Posting::posted;
}

Typing X11KeyPoster::typeText(std::string_view text, std::size_t erase) {
  std::lock_guard lock(mutex_);
  if (lapsed_) return Typing::holdEnded;
  if (!display()) return Typing::cannot;
  // The modifiers held on the keyboard apply to our keys too, and XTest cannot lift another
  // device's: with Alt down a Backspace would delete a word and each letter type a chord.
  XkbStateRec state{};
  XkbGetState(display_, XkbUseCoreKbd, &state);
  if (state.mods & (ControlMask | Mod1Mask | Mod4Mask)) return Typing::chordHeld;
  auto events = typingEvents(text, erase);
  if (!events) return Typing::cannot;
  postEvents(*events, true);
  return Typing::typed;
}

void X11KeyPoster::postEvents(const std::vector<KeyEvent>& events, bool thenGiveBack) {
  // While holding, our keys go in a gap of the grab that no other program's key can use.
  if (holdMark_) {
    XGrabServer(display_);
    XUngrabKeyboard(display_, CurrentTime);
  }
  // A key another program holds down now (a key the hold took, typed before its release) would
  // make the server drop our press of it, and the character with it: it goes up first, and the
  // hold gives its press back afterwards.
  char down[32] = {};
  XQueryKeymap(display_, down);
  std::set<std::uint8_t> ours;
  for (const KeyEvent& event : events) {
    const bool isDown = (down[event.keycode / 8] >> (event.keycode % 8)) & 1;
    if (event.press && isDown && !ours.contains(event.keycode)) send(event.keycode, false);
    if (event.press) ours.insert(event.keycode);
    send(event.keycode, event.press);
  }
  if (holdMark_) {
    if (thenGiveBack || !grabKeyboard()) {
      giveBack();  // what was held goes now, after ours
      holdMark_.reset();
    }
    XUngrabServer(display_);
  }
  // A round trip: the server has delivered the keys to the window focused now before this
  // returns, so a focus change the caller makes next (a prompt shown, a window activated, on
  // another connection) cannot overtake them.
  XSync(display_, False);
}

std::optional<std::vector<X11KeyPoster::KeyEvent>> X11KeyPoster::typingEvents(std::string_view text,
                                                                              std::size_t erase) {
  int first = 0, last = 0, perKey = 0;
  XDisplayKeycodes(display_, &first, &last);
  KeySym* symbols = XGetKeyboardMapping(display_, static_cast<unsigned char>(first), last - first + 1, &perKey);
  if (!symbols) return std::nullopt;
  // The layout's own keys serve only in its first group with no modifier in effect (Num Lock
  // aside): else a key types something else, and every character goes on a key bound to it
  // at every level.
  XkbStateRec state{};
  XkbGetState(display_, XkbUseCoreKbd, &state);
  const bool layoutServes = state.group == 0 && (state.mods & ~Mod2Mask) == 0;
  // keysym: the key and whether Shift is held for it
  std::map<std::uint32_t, std::pair<std::uint8_t, bool>> layout;
  for (int keycode = last; layoutServes && keycode >= first; --keycode) {
    const KeySym* bound = symbols + static_cast<std::ptrdiff_t>(keycode - first) * perKey;
    for (int level = std::min(perKey, 2) - 1; level >= 0; --level) {
      if (bound[level] != NoSymbol) layout[static_cast<std::uint32_t>(bound[level])] = {keycode, level == 1};
    }
  }
  // A binding the keymap no longer carries (a layout loaded since) is forgotten.
  std::erase_if(bound_, [&](const auto& binding) {
    const int keycode = binding.second;
    return keycode < first || keycode > last ||
           symbols[static_cast<std::ptrdiff_t>(keycode - first) * perKey] != binding.first;
  });
  XFree(symbols);

  std::vector<std::uint32_t> wanted;
  for (char32_t scalar : text::scalars(text)) {
    const xkb_keysym_t keysym = xkb_utf32_to_keysym(scalar);
    if (keysym == XKB_KEY_NoSymbol) return std::nullopt;
    wanted.push_back(keysym);
  }
  std::vector<std::uint32_t> unbound;
  for (std::uint32_t keysym : wanted) {
    if (!layout.contains(keysym) && !bound_.contains(keysym) && std::ranges::find(unbound, keysym) == unbound.end()) {
      unbound.push_back(keysym);
    }
  }
  if (!unbound.empty()) {
    std::vector<std::uint8_t> spare = spareKeycodes();
    // The top one stays free for a hold's mark.
    if (!spare.empty()) spare.erase(spare.begin());
    std::erase_if(spare, [&](std::uint8_t keycode) { return holdMark_ == keycode; });
    // Where the spare keys run short, keys bound before for characters this text lacks are
    // bound anew.
    for (auto it = bound_.begin(); it != bound_.end() && spare.size() < unbound.size();) {
      if (std::ranges::find(wanted, it->first) == wanted.end()) {
        spare.push_back(it->second);
        it = bound_.erase(it);
      } else {
        ++it;
      }
    }
    if (spare.size() < unbound.size()) return std::nullopt;
    for (std::size_t i = 0; i < unbound.size(); ++i) {
      KeySym both[2] = {unbound[i], unbound[i]};
      XChangeKeyboardMapping(display_, spare[i], 2, both, 1);
      bound_[unbound[i]] = spare[i];
    }
  }

  std::vector<KeyEvent> events;
  auto backspace = x11::xKeycode(backspaceKeyCode);
  for (std::size_t i = 0; i < erase && backspace; ++i) {
    events.push_back({*backspace, true});
    events.push_back({*backspace, false});
  }
  for (std::uint32_t keysym : wanted) {
    if (auto it = bound_.find(keysym); it != bound_.end()) {
      events.push_back({it->second, true});
      events.push_back({it->second, false});
      continue;
    }
    auto [keycode, shifted] = layout.at(keysym);
    if (shifted) events.push_back({x11::shiftKeycode, true});
    events.push_back({keycode, true});
    events.push_back({keycode, false});
    if (shifted) events.push_back({x11::shiftKeycode, false});
  }
  return events;
}

void X11KeyPoster::whenReachable(std::function<void(bool)> answer) {
  bool reachable;
  {
    std::lock_guard lock(mutex_);
    reachable = display() != nullptr;
  }
  answer(reachable);
}

bool X11KeyPoster::holdTypedKeys() {
  std::lock_guard lock(mutex_);
  if (holdMark_) return true;
  if (!display()) return false;
  std::vector<std::uint8_t> spare = spareKeycodes();
  if (spare.empty()) return false;
  const std::uint8_t mark = spare.front();
  // Only keymap notices come here outside a hold: what the hold takes starts an empty queue.
  while (XPending(display_) > 0) {
    XEvent notice;
    XNextEvent(display_, &notice);
  }
  // The mark goes to our grab, right after it took effect: the key tap reads every key the
  // server handles in order, so the keys it reads between the mark and the release are held.
  XGrabServer(display_);
  if (grabKeyboard()) {
    expected_.expectHoldMark(mark);
    xtstLibrary()->testFakeKeyEvent(display_, mark, True, CurrentTime);
    send(mark, false);
    holdMark_ = mark;
    holdEnd_ = std::chrono::steady_clock::now() + holdLimit;
    lapsed_ = false;
  }
  XUngrabServer(display_);
  XSync(display_, False);
  clockWake_.notify_one();
  return holdMark_.has_value();
}

bool X11KeyPoster::isHolding() const {
  std::lock_guard lock(mutex_);
  return holdMark_.has_value();
}

void X11KeyPoster::releaseTypedKeys() {
  std::lock_guard lock(mutex_);
  lapsed_ = false;
  if (holdMark_) endHoldLocked();
}

void X11KeyPoster::endHoldLocked() {
  XGrabServer(display_);
  XUngrabKeyboard(display_, CurrentTime);
  giveBack();
  XUngrabServer(display_);
  XSync(display_, False);
  holdMark_.reset();
}

void X11KeyPoster::send(std::uint8_t keycode, bool press) {
  expected_.expect(keycode, press);
  xtstLibrary()->testFakeKeyEvent(display_, keycode, press ? True : False, CurrentTime);
}

bool X11KeyPoster::grabKeyboard() {
  return XGrabKeyboard(display_, DefaultRootWindow(display_), False, GrabModeAsync, GrabModeAsync, CurrentTime) ==
         GrabSuccess;
}

std::vector<std::uint8_t> X11KeyPoster::spareKeycodes() {
  int first = 0, last = 0, perKey = 0;
  XDisplayKeycodes(display_, &first, &last);
  KeySym* symbols = XGetKeyboardMapping(display_, static_cast<unsigned char>(first), last - first + 1, &perKey);
  if (!symbols) return {};
  std::vector<std::uint8_t> spare;
  // From the top: programs that bind a spare key for a moment to type with it take the first.
  for (int keycode = last; keycode >= first; --keycode) {
    const KeySym* bound = symbols + static_cast<std::ptrdiff_t>(keycode - first) * perKey;
    if (std::all_of(bound, bound + perKey, [](KeySym symbol) { return symbol == NoSymbol; })) {
      spare.push_back(static_cast<std::uint8_t>(keycode));
    }
  }
  XFree(symbols);
  return spare;
}

void X11KeyPoster::giveBack() {
  XSync(display_, False);  // every key the grab took is in our queue now
  // A modifier's own press and release changed the server's state when they were typed: posted
  // again they would change it twice, and a press given back whose release came after the grab
  // would stay down. Each other key goes back with the modifiers it was typed with instead.
  std::set<std::uint8_t> modifierKeys;
  if (XModifierKeymap* map = XGetModifierMapping(display_)) {
    for (int i = 0; i < 8 * map->max_keypermod; ++i) {
      if (map->modifiermap[i]) modifierKeys.insert(map->modifiermap[i]);
    }
    XFreeModifiermap(map);
  }
  XkbStateRec state{};
  XkbGetState(display_, XkbUseCoreKbd, &state);
  // The keys down now: a held press whose release has not come yet left its key down, and the
  // server drops a press of a key already down (the key would be lost), so it goes up first.
  char down[32] = {};
  XQueryKeymap(display_, down);
  const auto isDown = [&](std::uint8_t keycode) { return (down[keycode / 8] >> (keycode % 8)) & 1; };
  std::set<std::uint8_t> pressed;  // keys given back down whose release has not come
  bool markPressed = false, markReleased = false;
  while (XEventsQueued(display_, QueuedAlready) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    if (event.type != KeyPress && event.type != KeyRelease) continue;  // keymap notices, which we need not
    const bool press = event.type == KeyPress;
    const auto keycode = static_cast<std::uint8_t>(event.xkey.keycode);
    if (keycode == *holdMark_ && !(press ? markPressed : markReleased)) {
      (press ? markPressed : markReleased) = true;
      continue;
    }
    if (modifierKeys.contains(keycode)) continue;
    if (!press) {
      // A release the grab did not see the press of belongs to a key that reached its window.
      if (pressed.erase(keycode)) send(keycode, false);
      continue;
    }
    std::vector<std::uint8_t> added;
    for (const ModifierKey& modifier : chordModifiers) {
      if ((event.xkey.state & modifier.mask) && !(state.base_mods & modifier.mask)) added.push_back(modifier.keycode);
    }
    if (isDown(keycode) && !pressed.contains(keycode)) send(keycode, false);
    for (std::uint8_t modifier : added) send(modifier, true);
    send(keycode, true);
    for (auto it = added.rbegin(); it != added.rend(); ++it) send(*it, false);
    pressed.insert(keycode);
  }
  // Never a key of ours left down: the user's own release of it reaches nothing of ours.
  for (std::uint8_t keycode : pressed) send(keycode, false);
}

void X11KeyPoster::restoreBindingsLocked() {
  if (bound_.empty() || !display_) return;
  for (const auto& [keysym, keycode] : bound_) {
    KeySym none[2] = {NoSymbol, NoSymbol};
    XChangeKeyboardMapping(display_, keycode, 2, none, 1);
  }
  bound_.clear();
  XSync(display_, False);
}

void X11KeyPoster::runClock() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    const auto now = std::chrono::steady_clock::now();
    if (holdMark_ && now >= holdEnd_) {
      // The main thread has not given the keys back in time: they go now, and its keys for
      // this hold are refused until it has seen that.
      endHoldLocked();
      lapsed_ = true;
      continue;
    }
    if (holdMark_) {
      clockWake_.wait_until(lock, holdEnd_);
    } else {
      clockWake_.wait(lock);
    }
  }
}

}  // namespace vesk
