#pragma once
// One recording of a shortcut, from start to end: while it exists every global hot key is
// suspended, and every key press anywhere in the application comes to `onKey` instead of
// its window (shortcut overrides are claimed too, so Ctrl+W closes nothing). Made when the
// recording starts and destroyed when it ends, whichever way. Main thread only.
#include <functional>

#include <QObject>

#include "platform/x11/x11_key_events.hpp"

namespace vesk {

class HotKeyCenter;

class RecorderKeyCatcher final : public QObject {
 public:
  // Lone modifier presses are swallowed without reaching `onKey`. `onKey` may destroy the
  // catcher.
  RecorderKeyCatcher(HotKeyCenter& hotKeys, std::function<void(const x11::PressedKey&)> onKey);
  ~RecorderKeyCatcher() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  HotKeyCenter& hotKeys_;
  std::function<void(const x11::PressedKey&)> onKey_;
};

}  // namespace vesk
