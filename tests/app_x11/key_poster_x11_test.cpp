// Synthetic keys against a real X server: what arrives, and that the expected-event queue
// knows our keys from anyone else's.
#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon.h>

#include <chrono>
#include <iostream>

#include "foundation/text.hpp"
#include "platform/expected_key_events.hpp"
#include "platform/x11/x11_key_poster.hpp"
#include "platform/x11/x11_keyboard_map.hpp"
#include "platform/x11/xtst_library.hpp"
#include "x_test_client.hpp"

#include <X11/XKBlib.h>
#include <X11/keysym.h>

namespace vesk {
namespace {

using testing::ReceivedKey;
using testing::spinUntil;
using namespace std::chrono_literals;

// What the presses among `keys` type with the keyboard mapping as it is now (the poster keeps
// the keys it bound for a while), Shift choosing the second symbol.
std::string textOf(Display* display, const std::vector<ReceivedKey>& keys) {
  std::string text;
  for (const ReceivedKey& key : keys) {
    if (!key.press) continue;
    int perKey = 0;
    KeySym* symbols = XGetKeyboardMapping(display, static_cast<KeyCode>(key.keycode), 1, &perKey);
    if (!symbols) continue;
    KeySym symbol = (key.state & ShiftMask) && perKey > 1 && symbols[1] != NoSymbol ? symbols[1] : symbols[0];
    XFree(symbols);
    if (char32_t scalar = xkb_keysym_to_utf32(static_cast<xkb_keysym_t>(symbol))) text += text::fromScalar(scalar);
  }
  return text;
}

// What the presses among `keys` type in the whole state each came with (level, group), by the
// keymap as it is now.
std::string typedText(Display* display, const std::vector<ReceivedKey>& keys) {
  const x11::KeyboardMap map(display);
  std::string text;
  for (const ReceivedKey& key : keys) {
    if (!key.press) continue;
    const char32_t scalar = xkb_keysym_to_utf32(map.keysymAt(static_cast<std::uint8_t>(key.keycode), key.state));
    if (scalar) text += text::fromScalar(scalar);
  }
  return text;
}

// Loads a layout as setxkbmap does (`layout` and its options as setxkbmap takes them).
void loadLayout(const std::vector<std::string>& arguments) { ASSERT_EQ(testing::run("setxkbmap", arguments), 0); }

// Another program's keys by key code, each chord pressed in order and released in reverse;
// the server has handled them when this returns.
void typeChords(testing::XTestClient& typist, const std::vector<std::vector<unsigned>>& chords) {
  for (const auto& chord : chords) {
    for (unsigned keycode : chord) xtstLibrary()->testFakeKeyEvent(typist.display(), keycode, True, CurrentTime);
    for (auto it = chord.rbegin(); it != chord.rend(); ++it) {
      xtstLibrary()->testFakeKeyEvent(typist.display(), *it, False, CurrentTime);
    }
  }
  XSync(typist.display(), False);
}

// Gives a window of `client` the keyboard focus, and has `client` hear of every change of the
// keymap (XKB's notices: a client of XKB, as most are, gets no core MappingNotify). A change of
// the keyboard that sends the keys (the first synthetic key after another device's) is no change
// of the keymap and does not count.
void receiveKeysAndKeymapChanges(testing::XTestClient& client) {
  client.focus(client.createWindow("receiver", "Receiver"));
  constexpr unsigned notices = XkbNewKeyboardNotifyMask | XkbMapNotifyMask;
  ASSERT_TRUE(XkbSelectEvents(client.display(), XkbUseCoreKbd, notices, notices));
  XSync(client.display(), False);
}

// Whether a key's symbols changed since the last call, as a client receiveKeysAndKeymapChanges()
// was called for hears.
bool keymapChanged(testing::XTestClient& client) {
  int opcode = 0, eventBase = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
  if (!XkbQueryExtension(client.display(), &opcode, &eventBase, &error, &major, &minor)) return true;
  XSync(client.display(), False);
  const auto events = client.takeEvents();
  return std::any_of(events.begin(), events.end(), [&](const XEvent& event) {
    return event.type == MappingNotify ||
           (event.type == eventBase && reinterpret_cast<const XkbEvent&>(event).any.xkb_type == XkbMapNotify);
  });
}

// Whether any key is down on the server now.
bool anyKeyDown(Display* display) {
  char down[32] = {};
  XQueryKeymap(display, down);
  return std::any_of(std::begin(down), std::end(down), [](char bits) { return bits != 0; });
}

// The keys `watcher` receives until `presses` of them are presses (or the wait gives up).
std::vector<ReceivedKey> keysUntilPresses(testing::XTestClient& watcher, std::size_t presses) {
  std::vector<ReceivedKey> keys;
  EXPECT_TRUE(spinUntil([&] {
    auto more = watcher.takeKeys();
    keys.insert(keys.end(), more.begin(), more.end());
    return std::count_if(keys.begin(), keys.end(), [](const ReceivedKey& key) { return key.press; }) >=
           static_cast<long>(presses);
  }));
  return keys;
}

TEST(KeyPosterX11, EveryKeyWePostIsExpectedAndAnXdotoolKeyIsNot) {
  testing::XTestClient watcher;
  watcher.watchRawKeys();
  Window target = watcher.createWindow("receiver", "Receiver");
  watcher.focus(target);

  ExpectedKeyEvents expected;
  X11KeyPoster poster(expected);
  poster.postKey(9, EventFlags::command);                                             // Ctrl+V
  poster.postKey(51, 0);                                                              // Backspace
  poster.postKey(123, EventFlags::option | EventFlags::control | EventFlags::shift);  // Alt+Super+Shift+Left
  ASSERT_EQ(testing::run("xdotool", {"key", "a"}), 0);

  std::vector<ReceivedKey> raw;
  ASSERT_TRUE(spinUntil([&] {
    auto more = watcher.takeRawKeys();
    raw.insert(raw.end(), more.begin(), more.end());
    return raw.size() >= 4 + 2 + 8 + 2;
  }));
  std::vector<std::pair<unsigned, bool>> ours, theirs;
  for (const auto& key : raw)
    (expected.consume(key.keycode, key.press) == ExpectedKeyEvents::Seen::posted ? ours : theirs)
        .emplace_back(key.keycode, key.press);
  EXPECT_EQ(ours, (std::vector<std::pair<unsigned, bool>>{{37, true},
                                                          {55, true},
                                                          {55, false},
                                                          {37, false},  // Ctrl, V
                                                          {22, true},
                                                          {22, false},  // Backspace
                                                          {64, true},
                                                          {133, true},
                                                          {50, true},
                                                          {113, true},  // Alt, Super, Shift, Left
                                                          {113, false},
                                                          {50, false},
                                                          {133, false},
                                                          {64, false}}));
  EXPECT_EQ(theirs, (std::vector<std::pair<unsigned, bool>>{{38, true}, {38, false}}));  // xdotool's "a"
  EXPECT_EQ(expected.pending(), 0u);

  // The focused window saw Ctrl held with V.
  bool ctrlV = false;
  for (const auto& key : watcher.takeKeys()) ctrlV |= key.press && key.keycode == 55 && (key.state & ControlMask);
  EXPECT_TRUE(ctrlV);
}

// While the typed keys are held, the keys we post reach the focused window and xdotool's
// wait; released, they come after ours in the order typed, and every key is seen once. The
// raw keys tell where the hold began, before the first key it held. Another program's grab
// of the keyboard leaves nothing to hold with.
TEST(KeyPosterX11, HeldKeysComeAfterOursInTheOrderTyped) {
  testing::XTestClient watcher;
  watcher.watchRawKeys();
  Window target = watcher.createWindow("receiver", "Receiver");
  watcher.focus(target);
  ExpectedKeyEvents expected;
  X11KeyPoster poster(expected);

  ASSERT_TRUE(poster.holdTypedKeys());
  ASSERT_EQ(testing::run("xdotool", {"type", "--delay", "1", "abc"}), 0);
  // The raw keys are told ours or not as they come, as the key tap tells them.
  std::size_t raw = 0;
  std::vector<std::string> seen;
  const auto readRaw = [&](std::size_t count) {
    return spinUntil([&] {
      for (const auto& key : watcher.takeRawKeys()) {
        ++raw;
        switch (expected.consume(key.keycode, key.press)) {
          case ExpectedKeyEvents::Seen::holdBegan: seen.push_back("hold"); break;
          case ExpectedKeyEvents::Seen::posted: break;
          case ExpectedKeyEvents::Seen::typed:
          case ExpectedKeyEvents::Seen::givenBack:
            if (key.press) seen.push_back(std::to_string(key.keycode));
            break;
        }
      }
      return raw >= count;
    });
  };
  ASSERT_TRUE(readRaw(2 + 6));  // the mark, then a, b and c, each pressed and released
  poster.postKey(51, 0);        // Backspace
  ASSERT_EQ(testing::run("xdotool", {"key", "d"}), 0);
  ASSERT_TRUE(readRaw(2 + 6 + 2 + 2));
  poster.releaseTypedKeys();

  std::vector<unsigned> pressed;
  ASSERT_TRUE(spinUntil([&] {
    for (const auto& key : watcher.takeKeys()) {
      if (key.press) pressed.push_back(key.keycode);
    }
    return pressed.size() >= 5;
  }));
  EXPECT_EQ(pressed, (std::vector<unsigned>{22, 38, 56, 54, 40}));  // Backspace, then a, b, c, d
  ASSERT_TRUE(readRaw(2 + 6 + 2 + 2 + 8));
  EXPECT_EQ(seen, (std::vector<std::string>{"hold", "38", "56", "54", "40"}));
  EXPECT_EQ(expected.pending(), 0u) << "every key given back was seen as ours";

  testing::XTestClient menu;
  ASSERT_EQ(XGrabKeyboard(menu.display(), menu.root(), False, GrabModeAsync, GrabModeAsync, CurrentTime), GrabSuccess);
  XSync(menu.display(), False);
  EXPECT_FALSE(poster.holdTypedKeys());
  poster.releaseTypedKeys();  // nothing to give back
  XUngrabKeyboard(menu.display(), CurrentTime);
  XSync(menu.display(), False);
  EXPECT_TRUE(poster.holdTypedKeys());
}

// A hold whose taker does nothing more (a main thread blocked) ends on the poster's own clock:
// the keyboard is free and the held keys in the window, in order, within a second; the
// taker's keys for it are refused until it releases the hold.
TEST(KeyPosterX11, TheClockGivesTheHeldKeysBackWhileTheMainThreadDoesNothing) {
  testing::XTestClient watcher;
  Window target = watcher.createWindow("receiver", "Receiver");
  watcher.focus(target);
  ExpectedKeyEvents expected;
  X11KeyPoster poster(expected);

  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(poster.holdTypedKeys());
  ASSERT_EQ(testing::run("xdotool", {"type", "--delay", "1", "Held"}), 0);
  std::vector<ReceivedKey> keys;
  ASSERT_TRUE(spinUntil([&] {
    auto more = watcher.takeKeys();
    keys.insert(keys.end(), more.begin(), more.end());
    return textOf(watcher.display(), keys).size() >= 4;
  }));
  const auto elapsed = std::chrono::steady_clock::now() - start;
  std::cout << "held keys given back by the clock after "
            << std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() << " ms\n";
  EXPECT_GE(elapsed, KeyPoster::holdLimit);
  EXPECT_LT(elapsed, 3s) << "a second, with room for a busy machine";
  EXPECT_EQ(textOf(watcher.display(), keys), "Held");
  EXPECT_FALSE(poster.isHolding());
  EXPECT_FALSE(anyKeyDown(watcher.display())) << "no key left down, Shift least of all";
  testing::XTestClient other;
  EXPECT_EQ(XGrabKeyboard(other.display(), other.root(), False, GrabModeAsync, GrabModeAsync, CurrentTime), GrabSuccess)
      << "the keyboard is free";
  XUngrabKeyboard(other.display(), CurrentTime);
  XSync(other.display(), False);

  poster.postKey(51, 0);  // the Backspace of an expansion that did not see the hold end
  EXPECT_EQ(poster.typeText("late", 0), Typing::holdEnded);
  poster.releaseTypedKeys();
  poster.postKey(51, 0);
  std::vector<ReceivedKey> after;
  ASSERT_TRUE(spinUntil([&] {
    auto more = watcher.takeKeys();
    after.insert(after.end(), more.begin(), more.end());
    return after.size() >= 2;
  }));
  EXPECT_EQ(std::count_if(after.begin(), after.end(), [](const ReceivedKey& key) { return key.press; }), 1)
      << "only the Backspace posted after the release";
}

// A text is typed as keys, characters the layout lacks on spare keys bound for the moment, with
// the held keys after it in the order and with the modifiers they were typed with; no key, and
// no modifier, is left down.
TEST(KeyPosterX11, TypedTextArrivesExactlyAndTheHeldKeysAfterIt) {
  testing::XTestClient watcher;
  Window target = watcher.createWindow("receiver", "Receiver");
  watcher.focus(target);
  ExpectedKeyEvents expected;
  X11KeyPoster poster(expected);
  const auto typed = [&](std::size_t presses) { return keysUntilPresses(watcher, presses); };

  const std::string shrug = "\u00AF\\_(\u30C4)_/\u00AF it is 42% done (ok?) Bye!";
  ASSERT_EQ(poster.typeText(shrug, 0), Typing::typed);
  auto keys = typed(text::scalars(shrug).size());
  EXPECT_EQ(textOf(watcher.display(), keys), shrug);
  EXPECT_FALSE(anyKeyDown(watcher.display()));

  ASSERT_TRUE(poster.holdTypedKeys());
  // Held: capitals and a Shift released before the hold ends, and a key still down then.
  ASSERT_EQ(testing::run("xdotool", {"type", "--delay", "1", "IT is"}), 0);
  ASSERT_EQ(testing::run("xdotool", {"keydown", "x"}), 0);
  ASSERT_EQ(poster.typeText("ok", 2), Typing::typed);
  EXPECT_FALSE(poster.isHolding()) << "typing ends the hold";
  ASSERT_EQ(testing::run("xdotool", {"keyup", "x"}), 0);
  keys = typed(2 + 2 + 6);
  std::vector<ReceivedKey> presses;
  std::copy_if(keys.begin(), keys.end(), std::back_inserter(presses), [](const ReceivedKey& key) { return key.press; });
  ASSERT_GE(presses.size(), 2u);
  EXPECT_EQ(presses[0].keycode, 22u);  // the Backspaces first
  EXPECT_EQ(presses[1].keycode, 22u);
  EXPECT_EQ(textOf(watcher.display(), keys), "\b\bokIT isx");
  EXPECT_FALSE(anyKeyDown(watcher.display())) << "no key, Shift least of all, left down";
}

// Characters the layout lacks stay bound to their keys (a keymap change has the window
// manager take its shortcuts anew), and keys bound for earlier texts are bound anew once the
// spare keys run short: text after text of characters never typed before arrives exactly.
TEST(KeyPosterX11, MoreCharactersThanSpareKeysArriveExactlyTextAfterText) {
  testing::XTestClient watcher;
  Window target = watcher.createWindow("receiver", "Receiver");
  watcher.focus(target);
  ExpectedKeyEvents expected;
  X11KeyPoster poster(expected);
  for (char32_t start = U'\u4E00'; start < U'\u4E00' + 300; start += 10) {
    std::string text;
    for (char32_t scalar = start; scalar < start + 10; ++scalar) text += text::fromScalar(scalar);
    SCOPED_TRACE(text);
    ASSERT_EQ(poster.typeText(text, 0), Typing::typed);
    EXPECT_EQ(textOf(watcher.display(), keysUntilPresses(watcher, 10)), text);
  }
  EXPECT_FALSE(anyKeyDown(watcher.display()));
}

// Alt held down when a text is to be typed would turn each key into a chord (a Backspace
// into Alt+Backspace, which deletes a word): nothing is typed, and nothing is left down.
TEST(KeyPosterX11, NothingIsTypedWhileAChordsModifierIsHeld) {
  testing::XTestClient watcher;
  Window target = watcher.createWindow("receiver", "Receiver");
  watcher.focus(target);
  ExpectedKeyEvents expected;
  X11KeyPoster poster(expected);
  for (const char* modifier : {"alt", "ctrl", "super"}) {
    SCOPED_TRACE(modifier);
    ASSERT_EQ(testing::run("xdotool", {"keydown", modifier}), 0);
    EXPECT_EQ(poster.typeText("ok", 2), Typing::chordHeld);
    ASSERT_EQ(testing::run("xdotool", {"keyup", modifier}), 0);
    std::vector<ReceivedKey> keys;
    ASSERT_TRUE(spinUntil([&] {
      auto more = watcher.takeKeys();
      keys.insert(keys.end(), more.begin(), more.end());
      return std::count_if(keys.begin(), keys.end(), [](const ReceivedKey& key) { return !key.press; }) >= 1;
    }));
    EXPECT_EQ(std::count_if(keys.begin(), keys.end(), [](const ReceivedKey& key) { return key.press; }), 1)
        << "the modifier's own press alone reached the window";
  }
  EXPECT_EQ(poster.typeText("ok", 0), Typing::typed) << "once it is up, the text goes";
  EXPECT_FALSE(anyKeyDown(watcher.display()));
}

// A key held down while the text is typed (the next key of a fast typist, pressed before
// the expansion) loses none of the text's characters on that key, Shift's or its own, and
// comes after them.
TEST(KeyPosterX11, AKeyDownWhileTheTextIsTypedLosesNoneOfItsCharacters) {
  testing::XTestClient watcher;
  Window target = watcher.createWindow("receiver", "Receiver");
  watcher.focus(target);
  ExpectedKeyEvents expected;
  X11KeyPoster poster(expected);

  ASSERT_TRUE(poster.holdTypedKeys());
  ASSERT_EQ(testing::run("xdotool", {"keydown", "9"}), 0);
  ASSERT_EQ(poster.typeText("(9)", 0), Typing::typed);
  ASSERT_EQ(testing::run("xdotool", {"keyup", "9"}), 0);
  std::vector<ReceivedKey> keys;
  EXPECT_TRUE(spinUntil([&] {
    auto more = watcher.takeKeys();
    keys.insert(keys.end(), more.begin(), more.end());
    return textOf(watcher.display(), keys).size() >= 4;
  }));
  EXPECT_EQ(textOf(watcher.display(), keys), "(9)9");
  EXPECT_FALSE(anyKeyDown(watcher.display()));
}

// Alt+Tab typed while the keys are held is given back as Alt+Tab: the window manager's grab of
// it takes the Tab with Alt held, though the press of Alt itself is not posted again, and no
// key is left down.
TEST(KeyPosterX11, AltTabGivenBackReachesTheWindowManagersGrab) {
  testing::XTestClient windowManager, watcher;
  Window target = watcher.createWindow("receiver", "Receiver");
  watcher.focus(target);
  constexpr unsigned tab = 23;
  ASSERT_TRUE(windowManager.grabKey(tab, Mod1Mask));
  ExpectedKeyEvents expected;
  X11KeyPoster poster(expected);
  ASSERT_TRUE(poster.holdTypedKeys());
  ASSERT_EQ(testing::run("xdotool", {"key", "alt+Tab"}), 0);
  poster.releaseTypedKeys();
  std::vector<ReceivedKey> grabbed;
  ASSERT_TRUE(spinUntil([&] {
    auto more = windowManager.takeKeys();
    grabbed.insert(grabbed.end(), more.begin(), more.end());
    return !grabbed.empty();
  }));
  EXPECT_EQ(grabbed.front().keycode, tab);
  EXPECT_TRUE(grabbed.front().press);
  EXPECT_TRUE(grabbed.front().state & Mod1Mask);
  for (const ReceivedKey& key : watcher.takeKeys()) EXPECT_NE(key.keycode, tab) << "the window never got the Tab";
  EXPECT_FALSE(anyKeyDown(watcher.display()));
}

// The expander posts Backspaces and then shows its prompt, which takes the focus on Qt's
// connection: keys posted before a focus change made elsewhere go to the window that had it.
TEST(KeyPosterX11, KeysReachTheWindowFocusedWhenTheyWerePostedNotTheNextOne) {
  testing::XTestClient first, next;
  Window before = first.createWindow("before", "Before");
  Window after = next.createWindow("after", "After");
  ExpectedKeyEvents expected;
  X11KeyPoster poster(expected);
  constexpr std::size_t rounds = 30;
  for (std::size_t i = 0; i < rounds; ++i) {
    first.focus(before);
    poster.postKey(51, 0);  // Backspace
    next.focus(after);
  }
  std::size_t toBefore = 0, toAfter = 0;
  ASSERT_TRUE(spinUntil([&] {
    for (const auto& key : first.takeKeys()) toBefore += key.press;
    for (const auto& key : next.takeKeys()) toAfter += key.press;
    return toBefore + toAfter == rounds;
  }));
  EXPECT_EQ(toAfter, 0u) << "keys overtaken by the focus change";
}

// Keys typed while the hold lasts go back in the whole state they were typed in: AltGr's level
// (a modifier no chord key sets), the layout's group switched by a key, Caps Lock. A key whose
// state cannot come back (Shift down at the time of giving back, the key typed without it)
// goes back as the character it typed. The keyboard's locks are as before afterwards.
TEST(KeyPosterX11, HeldKeysGoBackInTheStateTheyWereTypedIn) {
  constexpr unsigned altGr = 108, caps = 66, shift = 50;
  struct Case {
    std::vector<std::string> layout;           // setxkbmap's arguments
    std::vector<std::vector<unsigned>> typed;  // chords typed while held
    std::vector<unsigned> downAtRelease;       // keys still down when the hold ends
    std::string expected;
  };
  const Case cases[] = {
      {{"de"}, {{altGr, 24}, {altGr, 26}, {altGr, 35}, {altGr, 20}, {altGr, 94}}, {}, "@€~\\|"},
      {{"fr"}, {{altGr, 19}, {altGr, 26}, {altGr, 11}, {altGr, 17}, {altGr, 15}}, {}, "@€~\\|"},
      // Caps switches to the second group (de) and back.
      {{"-layout", "us,de", "-option", "", "-option", "grp:caps_toggle"},
       {{caps}, {29}, {altGr, 24}, {altGr, 35}, {caps}, {29}},
       {},
       "z@~y"},
      {{"-layout", "us", "-option", ""}, {{caps}, {38}, {caps}, {38}}, {}, "Aa"},
      {{"-layout", "us", "-option", ""}, {{38}, {shift, 56}}, {shift}, "aB"},
  };
  testing::XTestClient watcher, typist;
  Window target = watcher.createWindow("receiver", "Receiver");
  watcher.focus(target);
  for (const Case& test : cases) {
    SCOPED_TRACE(test.layout.back() + ": " + test.expected);
    loadLayout(test.layout);
    XkbStateRec before{};
    XkbGetState(watcher.display(), XkbUseCoreKbd, &before);
    ExpectedKeyEvents expected;
    X11KeyPoster poster(expected);
    ASSERT_TRUE(poster.holdTypedKeys());
    typeChords(typist, test.typed);
    for (unsigned keycode : test.downAtRelease) {
      xtstLibrary()->testFakeKeyEvent(typist.display(), keycode, True, CurrentTime);
    }
    XSync(typist.display(), False);
    watcher.takeKeys();  // the keys still down reached the window
    poster.releaseTypedKeys();
    const auto keys = keysUntilPresses(watcher, text::scalars(test.expected).size());
    EXPECT_EQ(typedText(watcher.display(), keys), test.expected);
    for (unsigned keycode : test.downAtRelease) {
      xtstLibrary()->testFakeKeyEvent(typist.display(), keycode, False, CurrentTime);
    }
    XSync(typist.display(), False);
    XkbStateRec after{};
    XkbGetState(watcher.display(), XkbUseCoreKbd, &after);
    EXPECT_EQ(after.locked_mods, before.locked_mods);
    EXPECT_EQ(after.locked_group, before.locked_group);
    EXPECT_FALSE(anyKeyDown(watcher.display()));
  }
  loadLayout({"-layout", "us", "-option", ""});
}

// A copy of the program killed with its spare keys bound leaves them listed on the root window:
// the next poster takes back those whose key still carries what the list says (one it keeps
// bound where it wants that character, without binding it anew), never a key another program
// bound since or bound unlisted. What it binds itself is listed, and unlisted when it ends.
TEST(KeyPosterX11, BindingsAKilledCopyLeftAreTakenBackAtStart) {
  testing::XTestClient killed;
  Display* display = killed.display();
  const auto spare = x11::KeyboardMap(display).spareKeycodes();
  ASSERT_GE(spare.size(), 5u);
  const auto bind = [&](std::uint8_t keycode, KeySym keysym) {
    KeySym both[2] = {keysym, keysym};
    XChangeKeyboardMapping(display, keycode, 2, both, 1);
  };
  const std::uint8_t kept = spare[1], dropped = spare[2], rebound = spare[3], others = spare[4];
  bind(kept, XK_eacute);
  bind(dropped, xkb_utf32_to_keysym(U'\u30C4'));
  bind(rebound, XK_ssharp);   // the list says it was bound to ¯, another program bound it since
  bind(others, XK_EuroSign);  // never listed
  killed.setWindowProperty32(killed.root(), "_VESK_LAUNCHER_BOUND_KEYS", "INTEGER",
                             {kept, XK_eacute, dropped, xkb_utf32_to_keysym(U'\u30C4'), rebound, XK_macron});
  XSync(display, False);

  testing::XTestClient watcher;
  receiveKeysAndKeymapChanges(watcher);
  {
    ExpectedKeyEvents expected;
    X11KeyPoster poster(expected);
    poster.keepBound(U"\u00E9a");
    const x11::KeyboardMap after(display);
    EXPECT_TRUE(after.carriesOnly(kept, XK_eacute)) << "kept on its key";
    EXPECT_EQ(after.keysymAt(dropped, 0), static_cast<std::uint32_t>(NoSymbol)) << "taken back";
    EXPECT_TRUE(after.carriesOnly(rebound, XK_ssharp)) << "another program's";
    EXPECT_TRUE(after.carriesOnly(others, XK_EuroSign)) << "another program's";

    keymapChanged(watcher);
    ASSERT_EQ(poster.typeText("\u00E9a\u00E9", 0), Typing::typed);
    EXPECT_EQ(typedText(watcher.display(), keysUntilPresses(watcher, 3)), "\u00E9a\u00E9");
    EXPECT_FALSE(keymapChanged(watcher));

    ASSERT_EQ(poster.typeText("\u00FE", 0), Typing::typed);  // þ: bound now, and listed
    EXPECT_EQ(typedText(watcher.display(), keysUntilPresses(watcher, 1)), "\u00FE");
  }
  // The poster ended: nothing of it stays bound, and the list is gone.
  const x11::KeyboardMap end(display);
  EXPECT_EQ(end.keysymAt(kept, 0), static_cast<std::uint32_t>(NoSymbol));
  EXPECT_TRUE(end.carriesOnly(others, XK_EuroSign));
  for (int keycode = 8; keycode < 256; ++keycode)
    EXPECT_FALSE(end.carriesOnly(static_cast<std::uint8_t>(keycode), XK_thorn));
  Atom type = None;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  XGetWindowProperty(display, killed.root(), killed.atom("_VESK_LAUNCHER_BOUND_KEYS"), 0, 64, False, AnyPropertyType,
                     &type, &format, &count, &left, &data);
  if (data) XFree(data);
  EXPECT_EQ(type, static_cast<Atom>(None)) << "no list left";
  KeySym none[2] = {NoSymbol, NoSymbol};
  for (std::uint8_t keycode : {rebound, others}) XChangeKeyboardMapping(display, keycode, 2, none, 1);
  XSync(display, False);
}

// The characters kept bound are bound when asked and again once another layout is loaded, so
// that typing them changes no keymap: the window manager keeps its shortcuts throughout.
TEST(KeyPosterX11, CharactersKeptBoundAreTypedWithoutAKeymapChange) {
  testing::XTestClient watcher;
  receiveKeysAndKeymapChanges(watcher);
  ExpectedKeyEvents expected;
  X11KeyPoster poster(expected);
  const std::string text = "@\u20AC \u30C4 a~";
  std::u32string characters;
  for (char32_t scalar : text::scalars(text)) characters += scalar;
  poster.keepBound(characters);
  for (const char* layout : {"us", "de", "fr"}) {
    SCOPED_TRACE(layout);
    loadLayout({"-layout", layout, "-option", ""});
    // The poster binds what this layout lacks of its own accord.
    ASSERT_TRUE(spinUntil([&] {
      const x11::KeyboardMap map(watcher.display());
      int bound = 0;
      for (int keycode = 8; keycode < 256; ++keycode) {
        for (KeySym symbol : {static_cast<KeySym>(XK_EuroSign), static_cast<KeySym>(xkb_utf32_to_keysym(U'\u30C4'))}) {
          bound += map.carriesOnly(static_cast<std::uint8_t>(keycode), symbol);
        }
      }
      return bound == 2;
    }));
    keymapChanged(watcher);
    ASSERT_EQ(poster.typeText(text, 0), Typing::typed);
    EXPECT_EQ(typedText(watcher.display(), keysUntilPresses(watcher, text::scalars(text).size())), text);
    EXPECT_FALSE(keymapChanged(watcher));
    // Without the characters kept, a text of them binds keys: the check can tell.
    ASSERT_EQ(poster.typeText("\u00FE", 0), Typing::typed);
    keysUntilPresses(watcher, 1);
    EXPECT_TRUE(keymapChanged(watcher));
  }
  loadLayout({"-layout", "us", "-option", ""});
}

}  // namespace
}  // namespace vesk
