#pragma once
// The first-run window's shortcut capture. While the window says it records, every global
// hot key is suspended and the next key press anywhere in the application is judged by
// captureOutcome(): a refused key beeps and the capture goes on; otherwise the result is
// reported through `onRecord` (nothing for Escape), the hot keys resume, and only then does
// `stop` tell the window that recording is over. Destroyed while capturing, it resumes the
// hot keys once and reports nothing. Main thread only.
#include <functional>
#include <memory>
#include <optional>

#include "foundation/key_combo.hpp"

class QWidget;

namespace vesk {

class Beeper;
class HotKeyCenter;
class RecorderKeyCatcher;

class OnboardingKeyCatcher {
 public:
  // The keyboard is taken for `window` while capturing.
  OnboardingKeyCatcher(HotKeyCenter& hotKeys, Beeper& beeper, QWidget& window,
                       std::function<void(std::optional<KeyCombo>)> onRecord, std::function<void()> stop);
  ~OnboardingKeyCatcher();
  OnboardingKeyCatcher(const OnboardingKeyCatcher&) = delete;
  OnboardingKeyCatcher& operator=(const OnboardingKeyCatcher&) = delete;

  // Follows the window's recording flag; calling it again with the same flag does nothing,
  // so the hot keys are suspended and resumed once per capture.
  void update(bool isRecording);

 private:
  void startMonitoring();
  void stopMonitoring();
  void handle(const PressedKey& key);

  HotKeyCenter& hotKeys_;
  Beeper& beeper_;
  QWidget& window_;
  std::function<void(std::optional<KeyCombo>)> onRecord_;
  std::function<void()> stop_;
  std::unique_ptr<RecorderKeyCatcher> monitor_;  // present exactly while capturing
};

}  // namespace vesk
