#pragma once
// One recording of a shortcut, from start to end: while it exists every global hot key is
// suspended, the keyboard is taken for the recorder's window (so the window manager's own
// bindings reach it too), and every key press anywhere in the application comes to `onKey`
// instead of its window (shortcut overrides are claimed too, so Ctrl+W closes nothing). Made
// when the recording starts and destroyed when it ends, whichever way. Main thread only.
#include <functional>

#include <QObject>
#include <QWidget>

#include "foundation/key_combo.hpp"
#include "platform/hot_key_suspension.hpp"

namespace vesk {

class RecorderKeyCatcher final : public QObject {
 public:
  // Lone modifier presses are swallowed without reaching `onKey`. `onKey` may destroy the
  // catcher.
  // `recorder` is the control on screen that records; the keyboard is taken for its window.
  RecorderKeyCatcher(HotKeySuspension& hotKeys, QWidget& recorder, std::function<void(const PressedKey&)> onKey);
  ~RecorderKeyCatcher() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  HotKeySuspension& hotKeys_;
  std::function<void(const PressedKey&)> onKey_;
};

}  // namespace vesk
