#include "platform/x11/x11_key_poster.hpp"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XInput2.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <set>

#include "foundation/text.hpp"
#include "platform/x11/x11_key_table.hpp"
#include "platform/x11/xtst_library.hpp"

// The connection's resource-id base; the header makes min and max macros, which go at once.
#include <X11/Xlibint.h>
#undef min
#undef max

namespace vesk {

namespace {

constexpr std::uint16_t backspaceKeyCode = 51;

// The modifiers a held key is given back with by pressing their key, as a window manager's
// shortcut wants them (its chord ends with their release); the others are locked for it.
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
constexpr unsigned chordMask = ShiftMask | ControlMask | Mod1Mask | Mod4Mask;
// The modifiers that make a key a shortcut rather than a character.
constexpr unsigned shortcutMask = ControlMask | Mod1Mask | Mod4Mask;

// The root window's list of the spare keys bound for typing: pairs of key and keysym.
constexpr const char* boundKeysName = "_VESK_LAUNCHER_BOUND_KEYS";

// The modifiers and the group a key event's state carries.
unsigned modsOf(unsigned state) { return state & 0xff; }
unsigned groupOf(unsigned state) { return (state >> 13) & 3; }

}  // namespace

X11KeyPoster::X11KeyPoster(ExpectedKeyEvents& expected) : expected_(expected) {}

X11KeyPoster::~X11KeyPoster() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wakeClock();
  if (clock_.joinable()) clock_.join();
  std::lock_guard lock(mutex_);
  if (holdMark_) endHoldLocked();
  if (display_) {
    unbindLocked([](std::uint32_t) { return true; });
    XSync(display_, False);
    XCloseDisplay(display_);
  }
  if (clockWakeFd_ >= 0) ::close(clockWakeFd_);
}

_XDisplay* X11KeyPoster::display() {
  if (!opened_) {
    opened_ = true;
    if (xtstLibrary()) display_ = XOpenDisplay(nullptr);
    if (!display_) return nullptr;
    // The key watcher tells our keys by the connection whose requests made them.
    expected_.postFrom(static_cast<std::uint32_t>(display_->resource_base));
    // XKB's own state in each key event: the group with the modifiers, as the hold gives back.
    // A client of XKB hears of keymap changes through its events only.
    int opcode = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (XkbQueryExtension(display_, &opcode, &xkbEventType_, &error, &major, &minor)) {
      constexpr unsigned keymapNotices = XkbNewKeyboardNotifyMask | XkbMapNotifyMask;
      XkbSelectEvents(display_, XkbUseCoreKbd, keymapNotices, keymapNotices);
    }
    xtestKeymap_.emplace(display_, xkbEventType_);
    int xiEvent = 0, xiError = 0;
    if (!XQueryExtension(display_, "XInputExtension", &xiOpcode_, &xiEvent, &xiError)) xiOpcode_ = -1;
    boundKeysAtom_ = XInternAtom(display_, boundKeysName, False);
    adoptBindingsLocked();
    clockWakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    clock_ = std::thread([this] { runClock(); });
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
  // Grabbed from the reading of the keyboard's state to our last key: no other program's key
  // (an AltGr pressed right then) changes the level our keys type at.
  XGrabServer(display_);
  const auto ungrab = [this](Typing result) {
    XUngrabServer(display_);
    XFlush(display_);
    return result;
  };
  // The modifiers held on the keyboard apply to our keys too, and XTest cannot lift another
  // device's: with Alt down a Backspace would delete a word and each letter type a chord.
  XkbStateRec state{};
  XkbGetState(display_, XkbUseCoreKbd, &state);
  if (state.mods & shortcutMask) return ungrab(Typing::chordHeld);
  auto events = typingEvents(text, erase);
  if (!events) return ungrab(Typing::cannot);
  postEvents(*events, true);
  ungrab(Typing::typed);
  followKeymapLocked();
  return Typing::typed;
}

void X11KeyPoster::postEvents(const std::vector<KeyEvent>& events, bool thenGiveBack) {
  // While holding, our keys go in a gap of the grab that no other program's key can use.
  const bool holding = holdMark_.has_value();
  if (holding) XGrabServer(display_);
  if (holding && thenGiveBack) {
    giveBack(events);  // what was held goes now, after ours
    holdMark_.reset();
  } else {
    // Under Xwayland the compositor's keys go on being held by a grab of Xwayland's own
    // keyboard while ours go; they join those of the hold, in their order.
    const std::optional<int> userKeyboard = holdMark_ ? holdUserKeyboard() : std::nullopt;
    if (holdMark_) XUngrabKeyboard(display_, CurrentTime);
    sendOurs(events, keysDown());
    const bool regrabbed = holdMark_ && grabKeyboard();
    if (userKeyboard) {
      // What the core keyboard missed is caught up before Xwayland's goes back to it, and
      // again for what came in between.
      for (bool grabbed : {true, false}) {
        if (!grabbed) XIUngrabDevice(display_, *userKeyboard, CurrentTime);
        XSync(display_, False);
        const std::vector<HeldKey> fresh = takeHeldKeys();
        catchUpCoreKeyboard(fresh, *userKeyboard);
        std::ranges::copy(fresh, std::back_inserter(taken_));
      }
    }
    if (holdMark_ && !regrabbed) {
      giveBack({});
      holdMark_.reset();
    }
  }
  if (holding) XUngrabServer(display_);
  // A round trip: the server has delivered the keys to the window focused now before this
  // returns, so a focus change the caller makes next (a prompt shown, a window activated, on
  // another connection) cannot overtake them.
  XSync(display_, False);
}

X11KeyPoster::KeysDown X11KeyPoster::keysDown() {
  KeysDown down{};
  XQueryKeymap(display_, down.data());
  return down;
}

void X11KeyPoster::sendOurs(const std::vector<KeyEvent>& events, const KeysDown& down) {
  // A key another program holds down now (a key the hold took, typed before its release) would
  // make the server drop our press of it, and the character with it: it goes up first, and the
  // hold gives its press back afterwards.
  std::set<std::uint8_t> ours;
  for (const KeyEvent& event : events) {
    const bool isDown = (down[event.keycode / 8] >> (event.keycode % 8)) & 1;
    if (event.press && isDown && !ours.contains(event.keycode)) send(event.keycode, false);
    if (event.press) ours.insert(event.keycode);
    send(event.keycode, event.press);
  }
}

std::optional<std::vector<X11KeyPoster::KeyEvent>> X11KeyPoster::typingEvents(std::string_view text,
                                                                              std::size_t erase) {
  const x11::KeyboardMap map(display_);
  if (!map.valid()) return std::nullopt;
  forgetLostBindingsLocked(map);
  std::vector<std::uint32_t> wanted;
  for (char32_t scalar : text::scalars(text)) {
    const xkb_keysym_t keysym = xkb_utf32_to_keysym(scalar);
    if (keysym == XKB_KEY_NoSymbol) return std::nullopt;
    wanted.push_back(keysym);
  }
  // The layout's own keys serve in the group in effect with no modifier but Num Lock: else a
  // key types something else, and every character goes on a key bound to it at every level.
  XkbStateRec state{};
  XkbGetState(display_, XkbUseCoreKbd, &state);
  // Under Xwayland the compositor's keys are not held back by the server's grab: a Shift or
  // AltGr pressed while ours go would change them too, so every character goes on a key of its
  // own where the spare keys are enough for all of them.
  bool ownKeys = false;
  if (xtestKeymap_->active()) {
    const std::set<std::uint32_t> distinct(wanted.begin(), wanted.end());
    const std::size_t spare = map.spareKeycodes().size();
    ownKeys = spare > 0 && distinct.size() <= spare - 1 + bound_.size();  // the top spare key is the mark's
  }
  std::map<std::uint32_t, x11::KeyPlace> layout;
  if ((state.mods & ~Mod2Mask) == 0 && !ownKeys)
    layout = map.layoutKeys(state.group, state.mods, boundKeycodesLocked());

  std::vector<std::uint32_t> lacking;  // by the layout: each on a key bound to it
  for (std::uint32_t keysym : wanted) {
    if (!layout.contains(keysym) && std::ranges::find(lacking, keysym) == lacking.end()) lacking.push_back(keysym);
  }
  if (!bindLocked(map, lacking, true)) return std::nullopt;

  std::vector<KeyEvent> events;
  auto backspace = x11::xKeycode(backspaceKeyCode);
  for (std::size_t i = 0; i < erase && backspace; ++i) {
    events.push_back({*backspace, true});
    events.push_back({*backspace, false});
  }
  for (std::uint32_t keysym : wanted) {
    if (auto it = layout.find(keysym); it != layout.end()) {
      const auto [keycode, shifted] = it->second;
      if (shifted) events.push_back({x11::shiftKeycode, true});
      events.push_back({keycode, true});
      events.push_back({keycode, false});
      if (shifted) events.push_back({x11::shiftKeycode, false});
      continue;
    }
    const std::uint8_t keycode = bound_.at(keysym);
    events.push_back({keycode, true});
    events.push_back({keycode, false});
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
  // Only keymap notices come here outside a hold: what the hold takes starts an empty queue.
  followKeymapLocked();
  std::vector<std::uint8_t> spare = x11::KeyboardMap(display_).spareKeycodes();
  if (spare.empty()) return false;
  const std::uint8_t mark = spare.front();
  // The mark goes to our grab, right after it took effect: the key tap reads every key the
  // server handles in order, so the keys it reads between the mark and the release are held.
  XGrabServer(display_);
  if (grabKeyboard()) {
    expected_.expectHoldMark(mark);
    xtstLibrary()->testFakeKeyEvent(display_, mark, True, CurrentTime);
    send(mark, false);
    holdMark_ = mark;
    markPressed_ = markReleased_ = false;
    holdEnd_ = std::chrono::steady_clock::now() + holdLimit;
    lapsed_ = false;
  }
  XUngrabServer(display_);
  XSync(display_, False);
  wakeClock();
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
  if (display_) followKeymapLocked();
}

void X11KeyPoster::keepBound(std::u32string_view characters) {
  std::lock_guard lock(mutex_);
  kept_.clear();
  for (char32_t scalar : characters) {
    const xkb_keysym_t keysym = xkb_utf32_to_keysym(scalar);
    if (keysym != XKB_KEY_NoSymbol && std::ranges::find(kept_, keysym) == kept_.end()) kept_.push_back(keysym);
  }
  if (!display()) return;
  bindKeptLocked(true);
  XSync(display_, False);
}

void X11KeyPoster::endHoldLocked() {
  XGrabServer(display_);
  giveBack({});
  XUngrabServer(display_);
  XSync(display_, False);
  holdMark_.reset();
}

void X11KeyPoster::send(std::uint8_t keycode, bool press, bool unseen) {
  if (unseen) {
    expected_.expectGivenBack(keycode, press);
  } else {
    expected_.expect(keycode, press);
  }
  xtstLibrary()->testFakeKeyEvent(display_, keycode, press ? True : False, CurrentTime);
}

std::optional<int> X11KeyPoster::holdUserKeyboard() {
  const std::optional<int> user = xtestKeymap_ ? xtestKeymap_->userKeyboard() : std::nullopt;
  if (!user || xiOpcode_ < 0) return std::nullopt;
  unsigned char bits[XIMaskLen(XI_KeyRelease)] = {};
  XISetMask(bits, XI_KeyPress);
  XISetMask(bits, XI_KeyRelease);
  XIEventMask mask{*user, static_cast<int>(sizeof bits), bits};
  if (XIGrabDevice(display_, *user, DefaultRootWindow(display_), CurrentTime, None, XIGrabModeAsync, XIGrabModeAsync,
                   False, &mask) != GrabSuccess) {
    return std::nullopt;
  }
  return user;
}

bool X11KeyPoster::grabKeyboard() {
  return XGrabKeyboard(display_, DefaultRootWindow(display_), False, GrabModeAsync, GrabModeAsync, CurrentTime) ==
         GrabSuccess;
}

void X11KeyPoster::giveBack(const std::vector<KeyEvent>& ours) {
  // Everything asked of the server before the keyboard is let go: under Xwayland the server's
  // grab does not hold the compositor's keys back (Xwayland reads them between any two of our
  // requests), so a grab of Xwayland's own keyboard holds them from before the core keyboard is
  // let go until ours and the held keys are posted.
  XSync(display_, False);  // every key the grab took so far is in our queue
  std::vector<HeldKey> held = std::exchange(taken_, {});
  std::ranges::move(takeHeldKeys(), std::back_inserter(held));
  // A modifier's own press and release changed the server's state when they were typed: posted
  // again they would change it twice, and a press given back whose release came after the grab
  // would stay down. Each other key goes back in the state it was typed in instead.
  std::set<std::uint8_t> modifierKeys;
  if (XModifierKeymap* map = XGetModifierMapping(display_)) {
    for (int i = 0; i < 8 * map->max_keypermod; ++i) {
      if (map->modifiermap[i]) modifierKeys.insert(map->modifiermap[i]);
    }
    XFreeModifiermap(map);
  }
  const x11::KeyboardMap map(display_);
  XkbStateRec state{};
  XkbGetState(display_, XkbUseCoreKbd, &state);
  // The modifiers of keys down now and those latched no lock can lift; the locked ones and the
  // locked group are set for each key as it needs them, and set back at the end.
  const unsigned fixedMods = state.base_mods | state.latched_mods;
  unsigned lockedMods = state.locked_mods, lockedGroup = state.locked_group;
  const auto groupLock = [&](unsigned group) {
    const int groups = static_cast<int>(map.groups());
    const int lock = static_cast<int>(group) - state.base_group - state.latched_group;
    return static_cast<unsigned>(((lock % groups) + groups) % groups);
  };
  // What a held press typed, where it goes back as that character on a spare key bound to it,
  // which types it whatever the level and group, with no lock (Caps Lock) in effect: where a
  // modifier is down now that the key was typed without, and under Xwayland, whose compositor
  // goes on changing the modifiers while our keys go and sets the locks anew at each change.
  const auto asCharacter = [&](const HeldKey& event) -> std::uint32_t {
    const std::uint8_t keycode = event.keycode;
    const std::uint32_t typed = map.keysymAt(keycode, event.state);
    if (!event.press || typed == NoSymbol || modifierKeys.contains(keycode) || IsModifierKey(typed)) {
      return NoSymbol;
    }
    const unsigned mods = modsOf(event.state);
    const bool compositorMods = xtestKeymap_->active() && (mods & shortcutMask) == 0 && xkb_keysym_to_utf32(typed);
    return (fixedMods & ~mods) != 0 || compositorMods ? typed : NoSymbol;
  };
  const auto bindCharacters = [&](const std::vector<HeldKey>& events) {
    std::vector<std::uint32_t> characters;
    for (const HeldKey& event : events) {
      const std::uint32_t typed = asCharacter(event);
      if (typed != NoSymbol && !bound_.contains(typed)) characters.push_back(typed);
    }
    if (!characters.empty()) bindLocked(x11::KeyboardMap(display_), characters, true);
  };
  bindCharacters(held);
  // The keys down as each batch of held keys goes: a held press whose release has not come yet
  // left its key down, and the server drops a press of a key already down (the key would be
  // lost), so it goes up first. A key typed while this runs is down by the time its batch goes.
  KeysDown down{};
  const auto isDown = [&](std::uint8_t keycode) { return (down[keycode / 8] >> (keycode % 8)) & 1; };
  std::map<std::uint8_t, std::uint8_t> pressed;  // a held key given back down: the key posted for it
  const auto postHeld = [&](const HeldKey& event) {
    const bool press = event.press;
    const std::uint8_t keycode = event.keycode;
    const std::uint32_t typed = map.keysymAt(keycode, event.state);
    if (modifierKeys.contains(keycode) || IsModifierKey(typed)) return;  // a group's switch among them
    if (!press) {
      // A release the grab did not see the press of belongs to a key that reached its window.
      if (auto it = pressed.find(keycode); it != pressed.end()) {
        send(it->second, false, event.unseen);
        pressed.erase(it);
      }
      return;
    }
    const unsigned mods = modsOf(event.state);
    std::uint8_t key = keycode;
    unsigned chord = mods & chordMask & ~fixedMods;
    unsigned lockMods = mods & ~fixedMods & ~chord;
    unsigned lockGroup = groupLock(groupOf(event.state));
    if (const std::uint32_t character = asCharacter(event); character != NoSymbol && bound_.contains(character)) {
      key = bound_.at(character);
      chord = 0;
      lockMods = 0;
      lockGroup = lockedGroup;
    }
    if (lockMods != lockedMods) XkbLockModifiers(display_, XkbUseCoreKbd, 0xff, lockedMods = lockMods);
    if (lockGroup != lockedGroup) XkbLockGroup(display_, XkbUseCoreKbd, lockedGroup = lockGroup);
    std::vector<std::uint8_t> added;
    for (const ModifierKey& modifier : chordModifiers) {
      if (chord & modifier.mask) added.push_back(modifier.keycode);
    }
    const bool oursNow = std::ranges::any_of(pressed, [&](const auto& entry) { return entry.second == key; });
    if (isDown(key) && !oursNow) send(key, false);
    for (std::uint8_t modifier : added) send(modifier, true);
    send(key, true, event.unseen);
    for (auto it = added.rbegin(); it != added.rend(); ++it) send(*it, false);
    pressed[keycode] = key;
  };

  const std::optional<int> userKeyboard = holdUserKeyboard();
  down = keysDown();  // Xwayland's keyboard, grabbed, changes the core one's keys no more
  XUngrabKeyboard(display_, CurrentTime);
  sendOurs(ours, down);
  std::ranges::for_each(held, postHeld);
  // The keys the grab took after our reading, before it ended: they were typed after the others.
  XSync(display_, False);
  held = takeHeldKeys();
  down = keysDown();
  // A keymap changed now would not reach Xwayland's keyboard, which the grab has detached from
  // the core one; nor does the compositor change the core keyboard's modifiers meanwhile, so
  // each key goes in the state it was typed in.
  if (!userKeyboard) bindCharacters(held);
  std::ranges::for_each(held, postHeld);
  const auto finish = [&] {
    // Never a key of ours left down: the user's own release of it reaches nothing of ours.
    for (const auto& [typedKey, posted] : pressed) send(posted, false);
    pressed.clear();
    if (lockedMods != state.locked_mods)
      XkbLockModifiers(display_, XkbUseCoreKbd, 0xff, lockedMods = state.locked_mods);
    if (lockedGroup != static_cast<unsigned>(state.locked_group)) {
      XkbLockGroup(display_, XkbUseCoreKbd, lockedGroup = state.locked_group);
    }
  };
  finish();
  if (userKeyboard) {
    // What the core keyboard missed is caught up before Xwayland's goes back to it, and again
    // for what came in between.
    catchUpCoreKeyboard(held, *userKeyboard);
    XIUngrabDevice(display_, *userKeyboard, CurrentTime);
    XSync(display_, False);
    held = takeHeldKeys();
    down = keysDown();
    bindCharacters(held);
    std::ranges::for_each(held, postHeld);
    finish();
    catchUpCoreKeyboard(held, *userKeyboard);
  }
}

void X11KeyPoster::catchUpCoreKeyboard(const std::vector<HeldKey>& keys, int userKeyboard) {
  // A key released then that the core keyboard still has down: it would drop the next press
  // of it. Our press of it is dropped likewise, and our release lifts it (with the modifiers
  // it set, for a modifier's key).
  std::map<std::uint8_t, bool> lastPress;  // each key of Xwayland's keyboard grabbed: its last event a press
  for (const HeldKey& key : keys) {
    if (key.unseen) lastPress[key.keycode] = key.press;
  }
  const KeysDown down = keysDown();
  for (const auto& [keycode, pressed] : lastPress) {
    if (!pressed && ((down[keycode / 8] >> (keycode % 8)) & 1)) {
      send(keycode, true);
      send(keycode, false);
    }
  }
  // Xwayland sets the modifiers and the group on its keyboard and on the core one at each
  // change the compositor reports, and one reported meanwhile reached its own keyboard alone.
  // The core keyboard takes the difference as locks, which the next report replaces.
  XkbStateRec user{}, core{};
  if (XkbGetState(display_, static_cast<unsigned>(userKeyboard), &user) != Success ||
      XkbGetState(display_, XkbUseCoreKbd, &core) != Success) {
    return;
  }
  const unsigned locks = user.mods & ~(core.base_mods | core.latched_mods);
  if (locks != core.locked_mods) XkbLockModifiers(display_, XkbUseCoreKbd, 0xff, locks);
  if (user.group != core.group) XkbLockGroup(display_, XkbUseCoreKbd, user.group);
}

std::vector<X11KeyPoster::HeldKey> X11KeyPoster::takeHeldKeys() {
  std::vector<HeldKey> held;
  while (XEventsQueued(display_, QueuedAlready) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    noteKeymapNotice(event);
    // A key of Xwayland's keyboard, held by a grab of its own while ours went.
    if (XGenericEventCookie& cookie = event.xcookie;
        cookie.type == GenericEvent && cookie.extension == xiOpcode_ && XGetEventData(display_, &cookie)) {
      if (cookie.evtype == XI_KeyPress || cookie.evtype == XI_KeyRelease) {
        const auto* key = static_cast<const XIDeviceEvent*>(cookie.data);
        const unsigned state = (static_cast<unsigned>(key->mods.effective) & 0xff) |
                               ((static_cast<unsigned>(key->group.effective) & 3) << 13);
        held.push_back({cookie.evtype == XI_KeyPress, static_cast<std::uint8_t>(key->detail), state, true});
      }
      XFreeEventData(display_, &cookie);
      continue;
    }
    if (event.type != KeyPress && event.type != KeyRelease) continue;
    const bool press = event.type == KeyPress;
    if (event.xkey.keycode == *holdMark_ && !(press ? markPressed_ : markReleased_)) {
      (press ? markPressed_ : markReleased_) = true;
      continue;
    }
    held.push_back({press, static_cast<std::uint8_t>(event.xkey.keycode), event.xkey.state});
  }
  return held;
}

std::set<std::uint8_t> X11KeyPoster::boundKeycodesLocked() const {
  std::set<std::uint8_t> keys;
  for (const auto& [keysym, keycode] : bound_) keys.insert(keycode);
  return keys;
}

bool X11KeyPoster::bindLocked(const x11::KeyboardMap& map, const std::vector<std::uint32_t>& keysyms, bool takeOthers) {
  std::vector<std::uint8_t> spare = map.spareKeycodes();
  if (!spare.empty()) spare.erase(spare.begin());  // the top one stays free for a hold's mark
  std::erase_if(spare, [&](std::uint8_t keycode) { return holdMark_ == keycode; });
  bool all = true, changed = false;
  for (std::uint32_t keysym : keysyms) {
    if (bound_.contains(keysym)) continue;
    if (spare.empty() && takeOthers) {
      auto other = std::ranges::find_if(
          bound_, [&](const auto& binding) { return std::ranges::find(keysyms, binding.first) == keysyms.end(); });
      if (other != bound_.end()) {
        spare.push_back(other->second);
        bound_.erase(other);
      }
    }
    if (spare.empty()) {
      all = false;
      continue;
    }
    KeySym both[2] = {keysym, keysym};
    XChangeKeyboardMapping(display_, spare.front(), 2, both, 1);
    bound_[keysym] = spare.front();
    spare.erase(spare.begin());
    changed = true;
  }
  if (changed) recordBindingsLocked();
  return all;
}

void X11KeyPoster::unbindLocked(const std::function<bool(std::uint32_t keysym)>& undo) {
  const x11::KeyboardMap map(display_);
  const std::size_t before = bound_.size();
  std::erase_if(bound_, [&](const auto& binding) {
    const auto [keysym, keycode] = binding;
    if (!undo(keysym)) return false;
    // A key another program has bound since is its own.
    if (map.carriesOnly(keycode, keysym)) {
      KeySym none[2] = {NoSymbol, NoSymbol};
      XChangeKeyboardMapping(display_, keycode, 2, none, 1);
    }
    return true;
  });
  if (bound_.size() != before) recordBindingsLocked();
}

void X11KeyPoster::forgetLostBindingsLocked(const x11::KeyboardMap& map) {
  const auto lost =
      std::erase_if(bound_, [&](const auto& binding) { return !map.carriesOnly(binding.second, binding.first); });
  if (lost > 0) recordBindingsLocked();
}

void X11KeyPoster::recordBindingsLocked() {
  const Window root = DefaultRootWindow(display_);
  if (bound_.empty()) {
    XDeleteProperty(display_, root, boundKeysAtom_);
    return;
  }
  std::vector<long> pairs;
  for (const auto& [keysym, keycode] : bound_) {
    pairs.push_back(keycode);
    pairs.push_back(static_cast<long>(keysym));
  }
  XChangeProperty(display_, root, boundKeysAtom_, XA_INTEGER, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(pairs.data()), static_cast<int>(pairs.size()));
}

void X11KeyPoster::adoptBindingsLocked() {
  // Grabbed, so that no other copy changes the list between our reading and writing it.
  XGrabServer(display_);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display_, DefaultRootWindow(display_), boundKeysAtom_, 0, 1024, False, XA_INTEGER, &type,
                         &format, &count, &left, &data) == Success &&
      data) {
    if (format == 32) {
      const x11::KeyboardMap map(display_);
      const auto* pairs = reinterpret_cast<const long*>(data);
      for (unsigned long i = 0; i + 1 < count; i += 2) {
        const auto keycode = static_cast<std::uint8_t>(pairs[i]);
        const auto keysym = static_cast<std::uint32_t>(pairs[i + 1]);
        if (pairs[i] == keycode && map.carriesOnly(keycode, keysym)) bound_.emplace(keysym, keycode);
      }
    }
    XFree(data);
  }
  recordBindingsLocked();
  XUngrabServer(display_);
  XSync(display_, False);
}

void X11KeyPoster::bindKeptLocked(bool releaseOthers) {
  std::vector<std::uint32_t> lacking;
  {
    const x11::KeyboardMap map(display_);
    if (!map.valid()) return;
    forgetLostBindingsLocked(map);
    XkbStateRec state{};
    XkbGetState(display_, XkbUseCoreKbd, &state);
    // Typing may find any group in effect: a character one of them lacks is bound.
    const std::set<std::uint8_t> ours = boundKeycodesLocked();
    std::vector<std::map<std::uint32_t, x11::KeyPlace>> layouts;
    for (unsigned group = 0; group < map.groups(); ++group) {
      layouts.push_back(map.layoutKeys(group, state.locked_mods & Mod2Mask, ours));
    }
    for (std::uint32_t keysym : kept_) {
      if (std::ranges::any_of(layouts, [&](const auto& layout) { return !layout.contains(keysym); })) {
        lacking.push_back(keysym);
      }
    }
  }
  if (releaseOthers)
    unbindLocked([&](std::uint32_t keysym) { return std::ranges::find(lacking, keysym) == lacking.end(); });
  bindLocked(x11::KeyboardMap(display_), lacking, false);
}

void X11KeyPoster::followKeymapLocked() {
  while (XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    noteKeymapNotice(event);
  }
  xtestKeymap_->follow();
  if (!keymapChanged_) return;
  keymapChanged_ = false;
  // Our own bindings' notices come here too: the kept characters are bound already then.
  if (!kept_.empty()) bindKeptLocked(false);
}

void X11KeyPoster::noteKeymapNotice(const XEvent& event) {
  if (event.type == MappingNotify || (xkbEventType_ >= 0 && event.type == xkbEventType_)) keymapChanged_ = true;
  xtestKeymap_->note(event);
}

void X11KeyPoster::wakeClock() {
  clockWake_.notify_one();
  const std::uint64_t one = 1;
  if (clockWakeFd_ >= 0) {
    [[maybe_unused]] auto written = ::write(clockWakeFd_, &one, sizeof one);
  }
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
      continue;
    }
    // Outside a hold the connection brings keymap notices alone: a layout loaded has the kept
    // characters bound anew at once, not by the next text typed.
    followKeymapLocked();
    XFlush(display_);
    lock.unlock();
    pollfd waits[2] = {{ConnectionNumber(display_), POLLIN, 0}, {clockWakeFd_, POLLIN, 0}};
    ::poll(waits, 2, -1);
    std::uint64_t wakes = 0;
    [[maybe_unused]] auto read = ::read(clockWakeFd_, &wakes, sizeof wakes);
    lock.lock();
  }
}

}  // namespace vesk
