#pragma once
// Puts text into the application the user works in, and reads the text selected there,
// through the clipboard and synthetic Ctrl+V / Ctrl+C, keeping the user's clipboard. Owned
// by the application delegate; main thread only. Nothing here waits on the main thread:
// the target application reads our clipboard from our event loop while it pastes, so every
// pause is a timer and results arrive through callbacks.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/active_application.hpp"
#include "platform/clipboard.hpp"
#include "platform/key_poster.hpp"
#include "platform/scheduler.hpp"

namespace vesk {

struct TextInserterServices {
  Clipboard& clipboard;
  KeyPoster& keys;
  ActiveApplicationTracker& applications;
  Scheduler& scheduler;
};

class TextInserter {
 public:
  static constexpr std::chrono::milliseconds restoreDelay{350};  // after the paste
  static constexpr std::chrono::milliseconds copyWait{200};      // after Ctrl+C
  static constexpr std::chrono::milliseconds activationWait{300};

  explicit TextInserter(TextInserterServices services);
  ~TextInserter();
  TextInserter(const TextInserter&) = delete;
  TextInserter& operator=(const TextInserter&) = delete;

  // Pastes `text` into `target` (made active again first, waiting at most activationWait
  // for it) or, without a target, into the active window. With `restore` the clipboard's
  // previous content comes back restoreDelay after the paste unless something else was
  // copied meanwhile. `completion` runs restoreDelay after the paste in every case.
  void insert(const std::string& text, bool restore, std::function<void()> completion = {},
              std::optional<WindowId> target = std::nullopt);

  // The text selected in the active application, to `done` (empty when there is none):
  // the PRIMARY selection when it holds text; else a Ctrl+C round trip whose clipboard
  // change is undone, never in a terminal, where Ctrl+C interrupts the running job.
  void selectedText(std::function<void(std::string)> done);

 private:
  void paste(std::int64_t written, std::shared_ptr<ClipboardSnapshot> snapshot,
             std::function<void()> completion, bool terminal);
  void awaitActivation(WindowId target, std::chrono::milliseconds waited, std::function<void()> then);
  template <class Work>
  void later(std::chrono::milliseconds delay, Work work);

  TextInserterServices services_;
  std::shared_ptr<TextInserter*> self_;  // delayed work finds the inserter gone through this
};

}  // namespace vesk
