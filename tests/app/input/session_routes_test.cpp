// The Wayland session's routes: which form posts the keys and which tracker answers for the
// window focused now, over recording posters and settable trackers.
#include <gtest/gtest.h>

#include "platform/session_active_application.hpp"
#include "platform/session_key_poster.hpp"
#include "platform/testing/fake_active_application.hpp"
#include "platform/testing/recording_key_poster.hpp"

namespace vesk {
namespace {

using testing::PostedKey;

const ActiveApplication xterm{0x0400007, "xterm", "XTerm", PasteTarget::terminal};
// activate() is given nothing but a window id, so this flag in the id is what sends the window to
// the native tracker; xterm's id is written without it.
const ActiveApplication foot{nativeWindowFlag | 3, "foot", "Foot", PasteTarget::terminal};

TEST(SessionKeyPosterTest, KeysGoToXTestForAnX11WindowAndTheNativeRouteOtherwise) {
  enum class Route { x11, native, none };
  struct Case {
    const char* what;
    // The X11 tracker has two ways to say that no X11 window has the focus, nullopt and an
    // application with no fields set. Both must lead to the native route.
    std::optional<ActiveApplication> x11Active;
    bool nativeRoute;
    Route expected;
  };
  const Case cases[] = {
      {"an X11 window has the focus", xterm, true, Route::x11},
      {"an X11 window, no native route", xterm, false, Route::x11},
      {"a native window has the focus", std::nullopt, true, Route::native},
      {"Xwayland says no window", ActiveApplication{}, true, Route::native},
      {"a native window, no native route", std::nullopt, false, Route::none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::RecordingKeyPoster x11, native;
    testing::FakeActiveApplicationTracker x11Windows;
    x11Windows.setActive(c.x11Active);
    // A null pointer is how the poster learns that the session has no native route.
    SessionKeyPoster keys(x11, c.nativeRoute ? &native : nullptr, x11Windows);

    std::optional<bool> reachable;
    keys.whenReachable([&](bool answer) { reachable = answer; });
    keys.postKey(9, EventFlags::command);
    // An empty optional equals neither true nor false, so this also fails if the callback was
    // never called. With no route the answer must still come, and be false.
    EXPECT_EQ(reachable, c.expected != Route::none);
    // Both recorders are checked, since a key posted on the two routes at once would arrive twice.
    // With no route the key is dropped and both stay empty.
    EXPECT_EQ(x11.posted,
              (c.expected == Route::x11 ? std::vector<PostedKey>{{9, EventFlags::command}} : std::vector<PostedKey>{}));
    EXPECT_EQ(native.posted, (c.expected == Route::native ? std::vector<PostedKey>{{9, EventFlags::command}}
                                                          : std::vector<PostedKey>{}));
  }
}

TEST(SessionKeyPosterTest, TheNativeRoutesOwnAnswerIsPassedOn) {
  testing::RecordingKeyPoster x11, native;
  native.reachable = false;  // a portal the user refused
  testing::FakeActiveApplicationTracker x11Windows;
  // The tracker was given no active window, so the native poster is the one asked, and its refusal
  // must not be replaced by a yes for merely being there.
  SessionKeyPoster keys(x11, &native, x11Windows);
  std::optional<bool> reachable;
  keys.whenReachable([&](bool answer) { reachable = answer; });
  EXPECT_EQ(reachable, false);
}

// The typed keys are held on the X11 route, the one that can, and given back on it though a
// native window took the focus meanwhile; a native window's route holds nothing.
TEST(SessionKeyPosterTest, AHoldIsTakenAndReleasedOnTheRouteOfTheWindowFocusedAtItsStart) {
  testing::RecordingKeyPoster x11, native;
  x11.canHold = true;
  testing::FakeActiveApplicationTracker x11Windows;
  SessionKeyPoster keys(x11, &native, x11Windows);
  EXPECT_FALSE(keys.holdTypedKeys()) << "a native window has the focus";
  x11Windows.setActive(xterm);
  EXPECT_TRUE(keys.holdTypedKeys());
  // From here the focus alone would point to the native route. The release must follow the route
  // remembered when the hold was taken, or the X11 keys would stay held.
  x11Windows.setActive(std::nullopt);
  keys.releaseTypedKeys();
  EXPECT_EQ(x11.releases, 1);
  EXPECT_FALSE(x11.holding);
  keys.releaseTypedKeys();
  EXPECT_EQ(x11.releases, 1) << "nothing more to give back";
}

// A text goes where a hold under way was taken, whatever has the focus since; a native
// window's route cannot type it (it is pasted there); the hold's end by its clock is told.
TEST(SessionKeyPosterTest, ATextIsTypedOnTheRouteThatHoldsAndAHoldsEndIsTold) {
  testing::RecordingKeyPoster x11, native;
  x11.canHold = true;
  x11.canType = true;
  testing::FakeActiveApplicationTracker x11Windows;
  SessionKeyPoster keys(x11, &native, x11Windows);
  // The X11 poster could type, but no X11 window has the focus and no hold is under way, so it is
  // not asked.
  EXPECT_EQ(keys.typeText("okay", 0), Typing::cannot) << "a native window has the focus";
  x11Windows.setActive(xterm);
  ASSERT_TRUE(keys.holdTypedKeys());
  EXPECT_TRUE(keys.isHolding());
  // The hold ends in the poster itself, without a release from the caller. The session poster has
  // to pass that on through isHolding().
  x11.lapse();
  EXPECT_FALSE(keys.isHolding());
  x11Windows.setActive(std::nullopt);
  // With the focus on no X11 window a fresh call would answer cannot. The answer holdEnded shows
  // that the text still went to the route of the hold, which had lapsed.
  EXPECT_EQ(keys.typeText("okay", 4), Typing::holdEnded);
  // The lapsed hold still has to be given back. After that the same text is typed, and it is the
  // one entry in the list below.
  keys.releaseTypedKeys();
  x11Windows.setActive(xterm);
  EXPECT_EQ(keys.typeText("okay", 4), Typing::typed);
  EXPECT_EQ(x11.typed, std::vector<std::string>{"okay"});
  EXPECT_TRUE(native.typed.empty());
}

class SessionActiveApplicationTest : public ::testing::Test {
 protected:
  testing::FakeActiveApplicationTracker x11, native;
};

TEST_F(SessionActiveApplicationTest, AnX11WindowIsAnsweredByXwaylandAndANativeOneByTheCompositor) {
  SessionActiveApplicationTracker tracker(x11, &native);
  native.setActive(foot);
  EXPECT_EQ(tracker.current(), foot);
  x11.setActive(xterm);
  EXPECT_EQ(tracker.current(), xterm);
  // An application with no fields set counts as no X11 window, so the native tracker answers again
  // and foot, set long before, comes back.
  x11.setActive(ActiveApplication{});  // Xwayland's active window is none again
  EXPECT_EQ(tracker.current(), foot);
  EXPECT_TRUE(tracker.tellsEveryApplication());
}

TEST_F(SessionActiveApplicationTest, WhereTheCompositorDoesNotTellANativeWindowsApplicationIsUnknown) {
  SessionActiveApplicationTracker tracker(x11, nullptr);
  EXPECT_EQ(tracker.current(), std::nullopt);
  EXPECT_FALSE(tracker.tellsEveryApplication());
  x11.setActive(xterm);
  EXPECT_EQ(tracker.current(), xterm);
  native.tellsEvery = false;
  // Having a native tracker is not enough: one that cannot tell every application makes the whole
  // answer false.
  EXPECT_FALSE(SessionActiveApplicationTracker(x11, &native).tellsEveryApplication());
}

TEST_F(SessionActiveApplicationTest, ActivationGoesToTheTrackerThatNumberedTheWindowAndChangesOfBothAreTold) {
  SessionActiveApplicationTracker tracker(x11, &native);
  tracker.activate(xterm.window);
  tracker.activate(foot.window);
  EXPECT_EQ(x11.activations, std::vector<WindowId>{xterm.window});
  EXPECT_EQ(native.activations, std::vector<WindowId>{foot.window});

  int changes = 0;
  {
    // The subscription lasts as long as this object. It ends with the block, so the two changes
    // after it must leave the count at 2.
    auto subscription = tracker.onChange([&] { ++changes; });
    x11.setActive(xterm);
    native.setActive(foot);
    EXPECT_EQ(changes, 2);
  }
  x11.setActive(std::nullopt);
  native.setActive(std::nullopt);
  EXPECT_EQ(changes, 2) << "told after the subscription ended";
}

}  // namespace
}  // namespace vesk
