// Synthetic keys against a real X server: what arrives, and that the expected-event queue
// knows our keys from anyone else's.
#include <gtest/gtest.h>

#include "platform/expected_key_events.hpp"
#include "platform/x11/x11_key_poster.hpp"
#include "x_test_client.hpp"

namespace vesk {
namespace {

using testing::ReceivedKey;
using testing::spinUntil;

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
  std::vector<ReceivedKey> raw;
  const auto readRaw = [&](std::size_t count) {
    return spinUntil([&] {
      auto more = watcher.takeRawKeys();
      raw.insert(raw.end(), more.begin(), more.end());
      return raw.size() >= count;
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
  std::vector<std::string> seen;
  for (const auto& key : raw) {
    switch (expected.consume(key.keycode, key.press)) {
      case ExpectedKeyEvents::Seen::holdBegan: seen.push_back("hold"); break;
      case ExpectedKeyEvents::Seen::posted: break;
      case ExpectedKeyEvents::Seen::typed:
        if (key.press) seen.push_back(std::to_string(key.keycode));
        break;
    }
  }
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

}  // namespace
}  // namespace vesk
