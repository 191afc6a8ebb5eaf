#pragma once
// Synthetic keys on X11 through XTest, on an X connection of its own (opened with the first
// key, not at start) so that they never wait behind Qt's requests. Every event is announced
// to the ExpectedKeyEvents first, and has reached the focused window when postKey returns.
// Main thread only; without an X server nothing is posted.
#include <cstdint>

#include "platform/expected_key_events.hpp"
#include "platform/key_poster.hpp"

struct _XDisplay;

namespace vesk {

class X11KeyPoster final : public KeyPoster {
 public:
  explicit X11KeyPoster(ExpectedKeyEvents& expected);
  ~X11KeyPoster() override;
  X11KeyPoster(const X11KeyPoster&) = delete;
  X11KeyPoster& operator=(const X11KeyPoster&) = delete;

  void postKey(std::uint16_t keyCode, std::uint64_t flags) override;
  // True whenever the X server is there: XTest reaches every X11 window.
  void whenReachable(std::function<void(bool)> answer) override;

 private:
  _XDisplay* display();
  void send(std::uint8_t keycode, bool press);

  ExpectedKeyEvents& expected_;
  bool opened_ = false;
  _XDisplay* display_ = nullptr;
};

}  // namespace vesk
