/*
 * Records activation requests and, for a listed window, makes its application active and tells the
 * observers.
 */
#include "platform/testing/fake_active_application.hpp"

namespace vesk::testing {

void FakeActiveApplicationTracker::activate(WindowId window) {
  activations.push_back(window);
  // A refused request has already been recorded.
  if (refuseActivation) return;
  auto it = windows.find(window);
  if (it != windows.end()) setActive(it->second);
}

void FakeActiveApplicationTracker::setActive(std::optional<ActiveApplication> app) {
  active_ = std::move(app);
  observers_.notify();
}

}  // namespace vesk::testing
