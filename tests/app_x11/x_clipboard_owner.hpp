#pragma once
// Another program's copy, for tests: owns the CLIPBOARD (or another) selection on an X
// connection of its own, from the end of its constructor on, and offers several formats at
// once (xclip offers one), answering requests on a thread of its own so that a reader
// blocked in the test's main thread still gets its answer, each answer `lateBy` after its
// request (a busy program); or, standing for a program that hangs, answering only TARGETS, or
// nothing at all.
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <X11/Xlib.h>

namespace vesk::testing {

class XClipboardOwner {
 public:
  enum class Answers { everything, targetsOnly, nothing };

  // Each format: the target's name and its bytes. "UTF8_STRING" is the plain text.
  explicit XClipboardOwner(std::vector<std::pair<std::string, std::string>> formats,
                           const char* selection = "CLIPBOARD", Answers answers = Answers::everything,
                           std::chrono::milliseconds lateBy = std::chrono::milliseconds(0));
  ~XClipboardOwner();
  XClipboardOwner(const XClipboardOwner&) = delete;
  XClipboardOwner& operator=(const XClipboardOwner&) = delete;

  // How many requests it has answered so far.
  int answered() const { return answered_; }
  // Whether it still holds the selection: no other program took it since.
  bool holdsSelection() const;

 private:
  void serve();
  void answer(const XSelectionRequestEvent& request);

  std::vector<std::pair<Atom, std::string>> formats_;
  Answers answers_;
  std::chrono::milliseconds lateBy_;
  std::atomic<int> answered_ = 0;
  Atom selection_ = 0;
  Display* display_ = nullptr;
  Window window_ = 0;
  Atom targets_ = 0;
  int stop_ = -1;
  std::thread thread_;
};

}  // namespace vesk::testing
