#pragma once
// Synthetic keys on X11 through XTest, on an X connection of its own (opened with the first
// key, not at start) so that they never wait behind Qt's requests. Every event is announced
// to the ExpectedKeyEvents first, and has reached the focused window when postKey returns.
// The typed keys are held by a grab of the keyboard on that connection: each key of ours goes
// in a gap of the grab, and the held keys are posted again when it ends, the server grabbed
// meanwhile so that no other program's key can come between. Main thread only; without an
// X server nothing is posted.
#include <cstdint>
#include <optional>

#include "platform/expected_key_events.hpp"
#include "platform/key_poster.hpp"

struct _XDisplay;

namespace vesk {

class X11KeyPoster final : public KeyPoster {
 public:
  explicit X11KeyPoster(ExpectedKeyEvents& expected);
  ~X11KeyPoster() override;  // gives back what it holds
  X11KeyPoster(const X11KeyPoster&) = delete;
  X11KeyPoster& operator=(const X11KeyPoster&) = delete;

  void postKey(std::uint16_t keyCode, std::uint64_t flags) override;
  // True whenever the X server is there: XTest reaches every X11 window.
  void whenReachable(std::function<void(bool)> answer) override;
  // False while another program grabs the keyboard (an open menu), and where no key is free
  // of symbols to mark the hold's start with.
  bool holdTypedKeys() override;
  void releaseTypedKeys() override;

 private:
  _XDisplay* display();
  void send(std::uint8_t keycode, bool press);
  bool grabKeyboard();
  // A key that types nothing and does nothing, whose press marks where the hold began.
  std::optional<std::uint8_t> spareKeycode();
  // With the server grabbed and the keyboard no longer: posts again the keys the grab took,
  // in their order, less the mark.
  void giveBack();

  ExpectedKeyEvents& expected_;
  bool opened_ = false;
  _XDisplay* display_ = nullptr;
  std::optional<std::uint8_t> holdMark_;  // while holding: the key that marked its start
};

}  // namespace vesk
