#include "ui/recorder_key_catcher.hpp"

#include <QCoreApplication>
#include <QKeyEvent>

#include "platform/key_presses.hpp"

namespace vesk {

RecorderKeyCatcher::RecorderKeyCatcher(HotKeySuspension& hotKeys, QWidget& recorder,
                                       std::function<void(const PressedKey&)> onKey)
    : hotKeys_(hotKeys), onKey_(std::move(onKey)) {
  hotKeys_.setSuspended(true);
  if (recorder.isVisible()) hotKeys_.takeKeyboard(recorder.window()->winId());
  QCoreApplication::instance()->installEventFilter(this);
}

RecorderKeyCatcher::~RecorderKeyCatcher() {
  if (auto* application = QCoreApplication::instance()) application->removeEventFilter(this);
  hotKeys_.setSuspended(false);
}

bool RecorderKeyCatcher::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    // Accepted, the press goes on as a key press (to us) instead of firing a shortcut.
    event->accept();
    return true;
  }
  if (event->type() != QEvent::KeyPress) return false;
  const auto& press = static_cast<const QKeyEvent&>(*event);
  if (isModifierKeyPress(press.key())) return true;
  const auto key = pressedKeyOf(press.key(), press.modifiers(), press.nativeScanCode());
  auto onKey = onKey_;  // the call may end this catcher
  onKey(key);
  return true;
}

}  // namespace vesk
