#include "services/text_inserter.hpp"

#include <algorithm>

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
                          std::optional<WindowId> target, std::size_t erase, std::function<bool()> mayErase) {
  if (!restore) return offer(text, nullptr, std::nullopt, std::move(completion), target, erase, std::move(mayErase));
  // Both reads go at once: an owner that does not answer costs one short wait.
  auto earlier = std::make_shared<Earlier>();
  auto proceed = [earlier, text, completion = std::move(completion), target, erase,
                  mayErase = std::move(mayErase)](TextInserter& self) {
    if (!earlier->clipboard || !earlier->selection) return;
    ClipboardReading& clipboard = *earlier->clipboard;
    std::shared_ptr<ClipboardSnapshot> snapshot;
    if (clipboard.answered) {
      snapshot = std::make_shared<ClipboardSnapshot>(std::move(clipboard.formats));
    } else if (clipboard.formats.empty()) {
      self.services_.notifications.post(kEarlierClipboardLost, kEarlierClipboardLostWhy);
    } else {
      self.services_.notifications.post(kEarlierClipboardPartlyLost, kEarlierClipboardPartlyLostWhy);
      snapshot = std::make_shared<ClipboardSnapshot>(std::move(clipboard.formats));
    }
    self.offer(text, std::move(snapshot), std::move(*earlier->selection), completion, target, erase, mayErase);
  };
  services_.clipboard.readSnapshot(snapshotLimit,
                                   self_.guard([earlier, proceed](TextInserter& self, ClipboardReading reading) {
                                     earlier->clipboard = std::move(reading);
                                     proceed(self);
                                   }));
  services_.clipboard.readSelectedText(
      snapshotLimit, self_.guard([earlier, proceed](TextInserter& self, std::optional<std::string> selection) {
        earlier->selection = std::move(selection);
        proceed(self);
      }));
}

void TextInserter::offer(const std::string& text, std::shared_ptr<ClipboardSnapshot> snapshot,
                         std::optional<std::string> previousSelection, std::function<void()> completion,
                         std::optional<WindowId> target, std::size_t erase, std::function<bool()> mayErase) {
  Clipboard& clipboard = services_.clipboard;
  const bool restore = snapshot != nullptr;
  clipboard.ignorePasteboardChanges(
      services_.scheduler.now().adding(restore ? restoringQuietSeconds : plainQuietSeconds));
  Offered offered{text, clipboard.readCount(), 0, erase, std::move(mayErase), std::move(previousSelection)};
  clipboard.writeText(text, restore);
  offered.written = clipboard.changeCount();

  auto active = services_.applications.current();
  if (!target || (active && active->window == *target)) {
    paste(std::move(offered), std::move(snapshot), std::move(completion), pasteTargetOf(active));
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
          paste(std::move(offered), std::move(snapshot), std::move(completion),
                pasteTargetOf(services_.applications.current()));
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
                         PasteTarget target) {
  // The route is chosen for the window focused now; the desktop may ask the user first.
  services_.keys.whenReachable(
      self_.guard([offered = std::move(offered), snapshot = std::move(snapshot), completion = std::move(completion),
                   target](TextInserter& inserter, bool reachable) {
        inserter.pasteReached(offered, snapshot, completion, target, reachable);
      }));
}

void TextInserter::pasteReached(Offered offered, std::shared_ptr<ClipboardSnapshot> snapshot,
                                std::function<void()> completion, PasteTarget target, bool reachable) {
  Clipboard& clipboard = services_.clipboard;
  if (!reachable) {
    if (clipboard.holdsWrite(offered.written)) {
      if (snapshot) clipboard.writeText(offered.text, false);  // the user's copy now, not a passing one
      services_.notifications.post(pasteItYourself(target), "");
    }
    if (completion) completion();
    return;
  }
  OfferedSelection selection;
  if (pasteOffersSelection(target)) {
    if (snapshot) selection.previous = offered.previousSelection;
    clipboard.writeSelectedText(offered.text);
    selection.written = clipboard.selectionChangeCount();
    selection.offered = true;
  }
  if (!clipboard.desktopReadsEachCopy()) {
    return postPaste(std::move(offered), std::move(snapshot), std::move(completion), target, std::move(selection));
  }
  // That read may come after the paste key and pass for the paste's: it is awaited, and only
  // reads after it count.
  auto desktopRead = [unread = offered.unread](TextInserter& self) {
    return self.services_.clipboard.readCount() != unread;
  };
  await(desktopRead, poll, poll, desktopReadWait,
        [this, offered = std::move(offered), snapshot = std::move(snapshot), completion = std::move(completion), target,
         selection = std::move(selection)]() mutable {
          offered.unread = services_.clipboard.readCount();
          postPaste(std::move(offered), std::move(snapshot), std::move(completion), target, std::move(selection));
        });
}

void TextInserter::postPaste(Offered offered, std::shared_ptr<ClipboardSnapshot> snapshot,
                             std::function<void()> completion, PasteTarget target, OfferedSelection selection) {
  Clipboard& clipboard = services_.clipboard;
  bool held =
      clipboard.holdsWrite(offered.written) && (!selection.offered || clipboard.holdsSelectionWrite(selection.written));
  // The Backspaces would delete what was typed after the text they are for: nothing goes, and
  // what the clipboard held comes back as when another program copied meanwhile.
  if (held && offered.erase > 0 && offered.mayErase && !offered.mayErase()) held = false;
  const std::int64_t unread = offered.unread;
  if (held) {
    for (std::size_t i = 0; i < offered.erase; ++i) services_.keys.postKey(keyBackspace, 0);
    PasteKey paste = pasteKey(target);
    services_.keys.postKey(paste.keyCode, paste.flags);
  }
  // A busy application reads the text late: what it pastes must still be the text. Without a
  // paste there is nothing to wait for.
  auto read = [unread](TextInserter& self) { return self.services_.clipboard.readCount() != unread; };
  constexpr std::chrono::milliseconds now{0};
  await(read, held ? restoreDelay : now, poll, held ? readWait : now,
        [this, offered = std::move(offered), snapshot = std::move(snapshot), selection = std::move(selection),
         completion = std::move(completion), target, held, unread] {
          Clipboard& clipboard = services_.clipboard;
          if (held && clipboard.readCount() == unread) {
            // The key pasted nothing (the application has no such key, or did not take it):
            // the text stays where it is, for the user to paste.
            if (clipboard.holdsWrite(offered.written)) {
              if (snapshot) clipboard.writeText(offered.text, false);  // the user's copy now
              advice_.give(target, clipboard.changeCount());
            }
            if (completion) completion();
            return;
          }
          if (snapshot && clipboard.holdsWrite(offered.written)) clipboard.restore(*snapshot);
          if (selection.previous && clipboard.holdsSelectionWrite(selection.written)) {
            clipboard.writeSelectedText(*selection.previous);
          }
          if (completion) completion();
        });
}

void TextInserter::selectedText(std::function<void(std::string)> done) {
  services_.clipboard.readSelectedText(
      snapshotLimit, self_.guard([done = std::move(done)](TextInserter& self, std::optional<std::string> primary) {
        if ((primary && !primary->empty()) ||
            pasteTargetOf(self.services_.applications.current()) != PasteTarget::ordinary) {
          return done(primary.value_or(""));
        }
        self.services_.clipboard.readSnapshot(snapshotLimit,
                                              self.self_.guard([done](TextInserter& self, ClipboardReading earlier) {
                                                self.copySelection(std::move(earlier), done);
                                              }));
      }));
}

void TextInserter::copySelection(ClipboardReading earlier, std::function<void(std::string)> done) {
  // Ctrl+C would put the selection in the place of a copy that could not be put back.
  if (!earlier.answered) {
    services_.notifications.post(kSelectionNotCopied, kSelectionNotCopiedWhy);
    return done("");
  }
  Clipboard& clipboard = services_.clipboard;
  auto snapshot = std::make_shared<ClipboardSnapshot>(std::move(earlier.formats));
  clipboard.ignorePasteboardChanges(services_.scheduler.now().adding(restoringQuietSeconds));
  std::int64_t before = clipboard.changeCount();
  services_.keys.postKey(keyC, EventFlags::command);
  later(copyWait, [snapshot, before, done = std::move(done)](TextInserter& self) {
    auto putBack = [snapshot, done](TextInserter& self, std::optional<std::string> copied) {
      self.services_.clipboard.restore(*snapshot);
      done(copied.value_or(""));
    };
    if (self.services_.clipboard.changeCount() == before) return putBack(self, std::nullopt);
    self.services_.clipboard.readText(snapshotLimit, self.self_.guard(putBack));
  });
}

}  // namespace vesk
