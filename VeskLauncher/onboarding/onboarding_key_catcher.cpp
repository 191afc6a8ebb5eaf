/*
 * Runs a shortcut capture for as long as monitor_ exists. update() creates or drops the monitor,
 * which hands key presses to handle(); an accepted outcome is reported, the monitor goes, and then
 * the owner is told to stop.
 */
#include "onboarding/onboarding_key_catcher.hpp"

#include "onboarding/shortcut_capture_rules.hpp"
#include "platform/beeper.hpp"
#include "services/hot_key_center.hpp"
#include "ui/recorder_key_catcher.hpp"

namespace vesk {

OnboardingKeyCatcher::OnboardingKeyCatcher(HotKeyCenter& hotKeys, Beeper& beeper, QWidget& window,
                                           std::function<void(std::optional<KeyCombo>)> onRecord,
                                           std::function<void()> stop)
    : hotKeys_(hotKeys), beeper_(beeper), window_(window), onRecord_(std::move(onRecord)), stop_(std::move(stop)) {}

// Defined here, where RecorderKeyCatcher is complete, because the unique_ptr needs its destructor.
OnboardingKeyCatcher::~OnboardingKeyCatcher() = default;

void OnboardingKeyCatcher::update(bool isRecording) {
  if (isRecording) startMonitoring();
  else stopMonitoring();
}

void OnboardingKeyCatcher::startMonitoring() {
  if (monitor_) return;
  monitor_ = std::make_unique<RecorderKeyCatcher>(hotKeys_, window_, [this](const PressedKey& key) { handle(key); });
}

void OnboardingKeyCatcher::stopMonitoring() { monitor_.reset(); }

void OnboardingKeyCatcher::handle(const PressedKey& key) {
  const CaptureOutcome outcome = captureOutcome(key);
  if (outcome.kind == CaptureOutcome::Kind::refuse) {
    beeper_.beep();
    return;
  }
  // Reported while monitor_ still exists: the callback may lead back to update(true), which then
  // does nothing. Were the monitor dropped first, that call would start a second capture.
  onRecord_(outcome.combo);
  stopMonitoring();
  stop_();
}

}  // namespace vesk
