// The key tap's recording against a real X server: it goes on being read after Xlib has queued
// an event on its data connection. One left in the queue used to stop the reading for good,
// with the connection always ready: every key after a keyboard change went unseen.
#include <gtest/gtest.h>

#include <poll.h>

#include <algorithm>

#include <chrono>
#include <vector>

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/record.h>
#include <X11/keysym.h>

#include "platform/x11/x11_recorded_data.hpp"
#include "x_test_client.hpp"

namespace vesk {
namespace {

using namespace std::chrono_literals;

class RecordedKeys {
 public:
  RecordedKeys() : control_(XOpenDisplay(nullptr)), data_(XOpenDisplay(nullptr)) {
    XRecordRange* range = XRecordAllocRange();
    range->device_events.first = range->device_events.last = KeyPress;
    XRecordClientSpec clients = XRecordAllClients;
    context_ = XRecordCreateContext(control_, 0, &clients, 1, &range, 1);
    XFree(range);
    XSync(control_, False);
  }
  ~RecordedKeys() {
    XRecordDisableContext(control_, context_);
    XRecordFreeContext(control_, context_);
    XSync(control_, False);
    XCloseDisplay(data_);
    XCloseDisplay(control_);
  }
  RecordedKeys(const RecordedKeys&) = delete;
  RecordedKeys& operator=(const RecordedKeys&) = delete;

  Display* data() const { return data_; }
  void enable() {
    auto intercepted = [](XPointer keys, XRecordInterceptData* recorded) {
      if (recorded->category == XRecordFromServer && recorded->data_len > 0) {
        reinterpret_cast<std::vector<unsigned>*>(keys)->push_back(recorded->data[1]);
      }
      XRecordFreeData(recorded);
    };
    ASSERT_TRUE(XRecordEnableContextAsync(data_, context_, intercepted, reinterpret_cast<XPointer>(&pressed_)));
  }
  // Reads the data connection as the tap does, as it becomes ready, until `keycode` was pressed;
  // the presses up to it are taken.
  bool awaitPress(unsigned keycode) {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    pollfd ready{ConnectionNumber(data_), POLLIN, 0};
    while (std::chrono::steady_clock::now() < deadline) {
      readRecordedData(data_);
      if (auto press = std::find(pressed_.begin(), pressed_.end(), keycode); press != pressed_.end()) {
        pressed_.erase(pressed_.begin(), press + 1);
        return true;
      }
      ::poll(&ready, 1, 100);
    }
    return false;
  }

 private:
  Display* control_;
  Display* data_;
  XRecordContext context_ = 0;
  std::vector<unsigned> pressed_;
};

TEST(RecordedDataX11, KeysAreReadAfterAnEventWasQueuedOnTheDataConnection) {
  testing::XTestClient typist;
  Display* display = typist.display();
  RecordedKeys keys;
  // Keymap changes reported on the data connection: Xlib queues such a notice there, as it does
  // of its own when Xwayland's keyboard changes.
  ASSERT_TRUE(XkbQueryExtension(keys.data(), nullptr, nullptr, nullptr, nullptr, nullptr));
  ASSERT_TRUE(XkbSelectEvents(keys.data(), XkbUseCoreKbd, XkbMapNotifyMask, XkbMapNotifyMask));
  XSync(keys.data(), False);
  keys.enable();

  const KeyCode a = XKeysymToKeycode(display, XK_a), b = XKeysymToKeycode(display, XK_b);
  const auto press = [&](KeyCode key) {
    XTestFakeKeyEvent(display, key, True, CurrentTime);
    XTestFakeKeyEvent(display, key, False, CurrentTime);
    XSync(display, False);
  };

  // A keycode without symbols bound for a moment, as the poster does for a character the layout
  // lacks.
  const auto spare = static_cast<KeyCode>(testing::spareKeycode(display));
  ASSERT_NE(spare, 0) << "no keycode without symbols";
  KeySym bound = XK_F20, unbound = NoSymbol;
  XChangeKeyboardMapping(display, spare, 1, &bound, 1);
  XChangeKeyboardMapping(display, spare, 1, &unbound, 1);
  // The key after the change is read with the notices, which then wait in Xlib's queue; the
  // key after that is read only if the reading goes on.
  press(a);
  ASSERT_TRUE(keys.awaitPress(a));
  press(b);
  EXPECT_TRUE(keys.awaitPress(b)) << "the key pressed after the keymap changed was not read";
}

}  // namespace
}  // namespace vesk
