/*
 * Turns each workflow call into a value appended to one list. Every override goes through record,
 * which takes the same lock as actions, so calls from several threads are stored one at a time.
 */
#include "workflows/recording_environment.hpp"

namespace vesk {

void RecordingEnvironment::openURL(const std::string& url) { record(RecordedAction::OpenURL{url}); }

void RecordingEnvironment::openFile(const std::string& path, const std::optional<std::string>& appBundleID) {
  record(RecordedAction::OpenFile{path, appBundleID});
}

void RecordingEnvironment::revealInFinder(const std::string& path) { record(RecordedAction::Reveal{path}); }

void RecordingEnvironment::copy(const std::string& text, bool paste) { record(RecordedAction::Copy{text, paste}); }

void RecordingEnvironment::notify(const std::string& title, const std::string& body) {
  record(RecordedAction::Notify{title, body});
}

void RecordingEnvironment::showLargeType(const std::string& text) { record(RecordedAction::LargeType{text}); }

std::vector<EnvironmentAction> RecordingEnvironment::actions() const {
  // The copy is made while the lock is held, so no append can move the elements midway.
  std::lock_guard guard(lock_);
  return actions_;
}

void RecordingEnvironment::record(EnvironmentAction action) {
  std::lock_guard guard(lock_);
  actions_.push_back(std::move(action));
}

}  // namespace vesk
