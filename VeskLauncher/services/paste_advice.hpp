#pragma once
// The advice to paste a text by hand, given where the paste key pasted nothing in time, and
// taken back when the text is read after all: a window busy for seconds pastes it by itself
// later, and the advice followed then would paste it twice. Main thread only; each paster
// (the text inserter, the launcher's) owns one, and advice still watched ends with it.
#include <chrono>
#include <cstdint>

#include "base/weak_self.hpp"
#include "platform/clipboard.hpp"
#include "platform/notifications.hpp"
#include "platform/scheduler.hpp"
#include "platform/terminal_windows.hpp"

namespace vesk {

// What the user is told when the text could not be pasted for them and waits on the clipboard:
// the key that pastes in the application in front, both where it may be a terminal.
inline constexpr const char* kPasteItYourself = "Copied — press Ctrl+V to paste";
inline constexpr const char* kPasteItYourselfAnywhere = "Copied — press Ctrl+Shift+V in a terminal, Ctrl+V elsewhere";
inline const char* pasteItYourself(PasteTarget target) {
  return target == PasteTarget::ordinary ? kPasteItYourself : kPasteItYourselfAnywhere;
}

class PasteAdvice {
 public:
  // How long after the advice a read of the text still takes it back.
  static constexpr std::chrono::milliseconds lateReadWait{30000};
  static constexpr std::chrono::milliseconds lookEvery{100};
  // Where the desktop reads each new copy itself (desktopReadsEachCopy), a read this soon after
  // a write is the desktop's, not a paste.
  static constexpr std::chrono::milliseconds desktopReadWait{250};

  PasteAdvice(Clipboard& clipboard, Scheduler& scheduler, Notifications& notifications);
  PasteAdvice(const PasteAdvice&) = delete;
  PasteAdvice& operator=(const PasteAdvice&) = delete;

  // Tells the user which key pastes the text this process wrote at clipboard change count
  // `written` into `target`, and withdraws the advice at the first read of the text within
  // lateReadWait, while the clipboard still holds it. Reads before the call do not count.
  void give(PasteTarget target, std::int64_t written);

 private:
  void watch(const char* advice, std::int64_t written, std::int64_t unread, std::chrono::milliseconds left);

  Clipboard& clipboard_;
  Scheduler& scheduler_;
  Notifications& notifications_;
  WeakSelf<PasteAdvice> self_{this};
};

}  // namespace vesk
