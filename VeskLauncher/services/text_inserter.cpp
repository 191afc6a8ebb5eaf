#include "services/text_inserter.hpp"

#include <algorithm>

#include "platform/terminal_windows.hpp"

namespace vesk {

namespace {

constexpr std::uint16_t keyC = 8;
constexpr std::uint16_t keyBackspace = 51;
constexpr std::chrono::milliseconds poll{20};
constexpr double restoringQuietSeconds = 1.0;
constexpr double plainQuietSeconds = 0.2;

}  // namespace

TextInserter::TextInserter(TextInserterServices services) : services_(services) {}

TextInserter::~TextInserter() = default;

template <class Work>
void TextInserter::later(std::chrono::milliseconds delay, Work work) {
  services_.scheduler.after(delay, self_.guard(std::move(work)));
}

void TextInserter::insert(const std::string& text, bool restore, std::function<void()> completion,
                          std::optional<WindowId> target, std::size_t erase) {
  if (!restore) return offer(text, nullptr, std::move(completion), target, erase);
  services_.clipboard.readSnapshot(snapshotLimit, self_.guard([text, completion = std::move(completion), target, erase](
                                                                  TextInserter& self, ClipboardSnapshot snapshot) {
    self.offer(text, std::make_shared<ClipboardSnapshot>(std::move(snapshot)), completion, target, erase);
  }));
}

void TextInserter::offer(const std::string& text, std::shared_ptr<ClipboardSnapshot> snapshot,
                         std::function<void()> completion, std::optional<WindowId> target, std::size_t erase) {
  Clipboard& clipboard = services_.clipboard;
  const bool restore = snapshot != nullptr;
  clipboard.ignorePasteboardChanges(
      services_.scheduler.now().adding(restore ? restoringQuietSeconds : plainQuietSeconds));
  Offered offered{text, clipboard.readCount(), 0, erase};
  clipboard.writeText(text, restore);
  offered.written = clipboard.changeCount();

  auto active = services_.applications.current();
  if (!target || (active && active->window == *target)) {
    paste(std::move(offered), std::move(snapshot), std::move(completion), active && active->isTerminal);
    return;
  }
  services_.applications.activate(*target);
  auto activated = [target = *target](TextInserter& self) {
    auto now = self.services_.applications.current();
    return now && now->window == target;
  };
  await(activated, poll, poll, activationWait,
        [this, offered = std::move(offered), snapshot = std::move(snapshot),
         completion = std::move(completion)]() mutable {
          auto now = services_.applications.current();
          paste(std::move(offered), std::move(snapshot), std::move(completion), now && now->isTerminal);
        });
}

void TextInserter::await(std::function<bool(TextInserter&)> ready, std::chrono::milliseconds first,
                         std::chrono::milliseconds step, std::chrono::milliseconds limit, std::function<void()> then) {
  later(first, [ready = std::move(ready), step, limit = limit - first, then = std::move(then)](TextInserter& self) {
    if (ready(self) || limit <= std::chrono::milliseconds(0)) {
      then();
    } else {
      self.await(ready, std::min(step, limit), step, limit, then);
    }
  });
}

void TextInserter::paste(Offered offered, std::shared_ptr<ClipboardSnapshot> snapshot, std::function<void()> completion,
                         bool terminal) {
  // The route is chosen for the window focused now; the desktop may ask the user first.
  services_.keys.whenReachable(
      self_.guard([offered = std::move(offered), snapshot = std::move(snapshot), completion = std::move(completion),
                   terminal](TextInserter& inserter, bool reachable) {
        inserter.pasteReached(offered, snapshot, completion, terminal, reachable);
      }));
}

void TextInserter::pasteReached(Offered offered, std::shared_ptr<ClipboardSnapshot> snapshot,
                                std::function<void()> completion, bool terminal, bool reachable) {
  Clipboard& clipboard = services_.clipboard;
  if (!reachable) {
    if (clipboard.holdsWrite(offered.written)) {
      if (snapshot) clipboard.writeText(offered.text, false);  // the user's copy now, not a passing one
      services_.notifications.post(kPasteItYourself, "");
    }
    if (completion) completion();
    return;
  }
  std::optional<std::string> previousSelection;
  std::int64_t selected = 0;
  if (terminal) {
    if (snapshot) previousSelection = clipboard.selectedText();
    clipboard.writeSelectedText(offered.text);
    selected = clipboard.selectionChangeCount();
  }
  bool held = clipboard.holdsWrite(offered.written) && (!terminal || clipboard.holdsSelectionWrite(selected));
  if (held) {
    for (std::size_t i = 0; i < offered.erase; ++i) services_.keys.postKey(keyBackspace, 0);
    PasteKey paste = pasteKey(terminal);
    services_.keys.postKey(paste.keyCode, paste.flags);
  }
  // A busy application reads the text late: what it pastes must still be the text. Without a
  // paste there is nothing to wait for.
  auto read = [unread = offered.unread](TextInserter& self) { return self.services_.clipboard.readCount() != unread; };
  constexpr std::chrono::milliseconds now{0};
  await(read, held ? restoreDelay : now, poll, held ? readWait : now,
        [this, written = offered.written, snapshot = std::move(snapshot), selected,
         previousSelection = std::move(previousSelection), completion = std::move(completion)] {
          Clipboard& clipboard = services_.clipboard;
          if (snapshot && clipboard.holdsWrite(written)) clipboard.restore(*snapshot);
          if (previousSelection && clipboard.holdsSelectionWrite(selected)) {
            clipboard.writeSelectedText(*previousSelection);
          }
          if (completion) completion();
        });
}

void TextInserter::selectedText(std::function<void(std::string)> done) {
  std::string primary = services_.clipboard.selectedText();
  auto active = services_.applications.current();
  if (!primary.empty() || (active && active->isTerminal)) {
    later(std::chrono::milliseconds(0),
          [primary = std::move(primary), done = std::move(done)](TextInserter&) { done(primary); });
    return;
  }
  Clipboard& clipboard = services_.clipboard;
  auto snapshot = std::make_shared<ClipboardSnapshot>(clipboard.snapshot());
  clipboard.ignorePasteboardChanges(services_.scheduler.now().adding(restoringQuietSeconds));
  std::int64_t before = clipboard.changeCount();
  services_.keys.postKey(keyC, EventFlags::command);
  later(copyWait, [snapshot, before, done = std::move(done)](TextInserter& self) {
    Clipboard& clipboard = self.services_.clipboard;
    std::string result;
    if (clipboard.changeCount() != before) result = clipboard.text().value_or("");
    clipboard.restore(*snapshot);
    done(result);
  });
}

}  // namespace vesk
