/*
 * Forwards key requests to one of two posters. routeNow() picks by the active X11 window; once
 * holdTypedKeys() succeeds, holding_ pins postKeys() and typeText() to the poster that took the
 * hold, until releaseTypedKeys().
 */
#include "platform/session_key_poster.hpp"

#include <utility>

namespace vesk {

SessionKeyPoster::SessionKeyPoster(KeyPoster& x11, KeyPoster* native, const ActiveApplicationTracker& x11Windows)
    : x11_(x11), native_(native), x11Windows_(x11Windows) {}

KeyPoster* SessionKeyPoster::routeNow() const {
  auto active = x11Windows_.current();
  if (active && active->window != 0) return &x11_;
  return native_;
}

void SessionKeyPoster::postKey(std::uint16_t keyCode, std::uint64_t flags) {
  // Goes by the focus even during a hold, unlike postKeys() and typeText().
  if (KeyPoster* route = routeNow()) route->postKey(keyCode, flags);
}

void SessionKeyPoster::whenReachable(std::function<void(bool)> answer) {
  if (KeyPoster* route = routeNow()) return route->whenReachable(std::move(answer));
  // With no route the answer comes before this call returns.
  answer(false);
}

Posting SessionKeyPoster::postKeys(std::span<const KeyStroke> keys) {
  // Where no route reaches the window the keys go nowhere, as postKey's do.
  KeyPoster* route = holding_ ? holding_ : routeNow();
  return route ? route->postKeys(keys) : Posting::posted;
}

Typing SessionKeyPoster::typeText(std::string_view text, std::size_t erase) {
  KeyPoster* route = holding_ ? holding_ : routeNow();
  // Unlike postKeys(), this tells the caller when no route could take the text.
  return route ? route->typeText(text, erase) : Typing::cannot;
}

bool SessionKeyPoster::holdTypedKeys() {
  // Holds do not nest: a second one succeeds without asking the route, and a single release ends
  // both.
  if (holding_) return true;
  KeyPoster* route = routeNow();
  if (!route || !route->holdTypedKeys()) return false;
  holding_ = route;
  return true;
}

// The route is asked too, since holding_ only says that it once took the hold.
bool SessionKeyPoster::isHolding() const { return holding_ && holding_->isHolding(); }

void SessionKeyPoster::releaseTypedKeys() {
  // holding_ is cleared before the route is called, so a second release does nothing.
  if (KeyPoster* route = std::exchange(holding_, nullptr)) route->releaseTypedKeys();
}

void SessionKeyPoster::keepBound(std::u32string_view characters) {
  x11_.keepBound(characters);
  if (native_) native_->keepBound(characters);
}

}  // namespace vesk
