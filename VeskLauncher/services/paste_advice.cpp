#include "services/paste_advice.hpp"

namespace vesk {

PasteAdvice::PasteAdvice(Clipboard& clipboard, Scheduler& scheduler, Notifications& notifications)
    : clipboard_(clipboard), scheduler_(scheduler), notifications_(notifications) {}

void PasteAdvice::give(PasteTarget target, std::int64_t written) {
  const char* advice = pasteItYourself(target);
  notifications_.post(advice, "");
  if (!clipboard_.desktopReadsEachCopy()) return watch(advice, written, clipboard_.readCount(), lateReadWait);
  // The desktop's own read of a text written just now would pass for a paste: reads count from
  // when it is past.
  scheduler_.after(desktopReadWait, self_.guard([advice, written](PasteAdvice& self) {
    self.watch(advice, written, self.clipboard_.readCount(), lateReadWait - desktopReadWait);
  }));
}

void PasteAdvice::watch(const char* advice, std::int64_t written, std::int64_t unread, std::chrono::milliseconds left) {
  // Another copy took the text's place: pasting by hand is the user's choice now.
  if (!clipboard_.holdsWrite(written)) return;
  if (clipboard_.readCount() != unread) return notifications_.withdraw(advice, "");
  if (left <= std::chrono::milliseconds(0)) return;
  scheduler_.after(lookEvery, self_.guard([advice, written, unread, left](PasteAdvice& self) {
    self.watch(advice, written, unread, left - lookEvery);
  }));
}

}  // namespace vesk
