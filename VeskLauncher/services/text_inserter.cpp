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

void TextInserter::insert(const std::string& text, bool restore, std::function<void(Insertion)> completion,
                          std::optional<WindowId> target, std::size_t erase, MayPaste mayPaste) {
  if (!restore) {
    return offer(text, nullptr, Insertion::Kept::all, std::nullopt, std::move(completion), target, erase,
                 std::move(mayPaste));
  }
  // Both reads go at once: an owner that does not answer costs one short wait.
  auto earlier = std::make_shared<Earlier>();
  auto proceed = [earlier, text, completion = std::move(completion), target, erase,
                  mayPaste = std::move(mayPaste)](TextInserter& self) {
    if (earlier->decided || !earlier->clipboard || !earlier->selection) return;
    earlier->decided = true;
    ClipboardReading& clipboard = *earlier->clipboard;
    std::shared_ptr<ClipboardSnapshot> snapshot;
    Insertion::Kept kept = Insertion::Kept::all;
    if (clipboard.answered || !clipboard.formats.empty()) {
      snapshot = std::make_shared<ClipboardSnapshot>(std::move(clipboard.formats));
      if (!clipboard.answered) kept = Insertion::Kept::part;
    } else {
      kept = Insertion::Kept::none;
    }
    self.offer(text, std::move(snapshot), kept, std::move(*earlier->selection), completion, target, erase, mayPaste);
  };
  Clipboard& clipboard = services_.clipboard;
  // The copy as the clipboard monitor read it, where that is all of it: its owner is not asked
  // again while the keys typed after a trigger wait.
  if (auto copy = clipboard.copyReadNow()) {
    if (auto snapshot = copy->snapshot()) earlier->clipboard = ClipboardReading{std::move(*snapshot), true};
  }
  if (!earlier->clipboard) {
    clipboard.readSnapshot(snapshotLimit, self_.guard([earlier, proceed](TextInserter& self, ClipboardReading reading) {
      earlier->clipboard = std::move(reading);
      proceed(self);
    }));
  }
  clipboard.readSelectedText(snapshotLimit,
                             self_.guard([earlier, proceed](TextInserter& self, std::optional<std::string> selection) {
                               earlier->selection = std::move(selection);
                               proceed(self);
                             }));
  // What has not come by then is taken for unanswered; its answer, when it comes, is not used.
  if (!earlier->decided) {
    later(earlierReadWait, [earlier, proceed](TextInserter& self) {
      if (!earlier->clipboard) earlier->clipboard = ClipboardReading{{}, false};
      if (!earlier->selection) earlier->selection = std::optional<std::string>();
      proceed(self);
    });
  }
}

void TextInserter::offer(const std::string& text, std::shared_ptr<ClipboardSnapshot> snapshot, Insertion::Kept earlier,
                         std::optional<std::string> previousSelection, std::function<void(Insertion)> completion,
                         std::optional<WindowId> target, std::size_t erase, MayPaste mayPaste) {
  Clipboard& clipboard = services_.clipboard;
  auto active = services_.applications.current();
  const bool activating = target && !(active && active->window == *target);
  // The text goes on the clipboard only for a paste that may go: the waits before the keys
  // (the window's activation, the desktop's own read) must leave time for them.
  if (erase > 0 && mayPaste) {
    const auto ahead = (activating ? activationWait : std::chrono::milliseconds(0)) +
                       (clipboard.desktopReadsEachCopy() ? desktopReadWait : std::chrono::milliseconds(0));
    if (!mayPaste(ahead)) {
      if (completion) completion({Insertion::End::refused, Insertion::Kept::all});
      return;
    }
  }
  const bool restore = snapshot != nullptr;
  clipboard.ignorePasteboardChanges(
      services_.scheduler.now().adding(restore ? restoringQuietSeconds : plainQuietSeconds));
  Offered offered{text, clipboard.readCount(), 0, erase, std::move(mayPaste), std::move(previousSelection), earlier};
  clipboard.writeText(text, restore);
  offered.written = clipboard.changeCount();

  if (!activating) {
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

void TextInserter::paste(Offered offered, std::shared_ptr<ClipboardSnapshot> snapshot,
                         std::function<void(Insertion)> completion, PasteTarget target) {
  // The route is chosen for the window focused now; the desktop may ask the user first.
  services_.keys.whenReachable(
      self_.guard([offered = std::move(offered), snapshot = std::move(snapshot), completion = std::move(completion),
                   target](TextInserter& inserter, bool reachable) {
        inserter.pasteReached(offered, snapshot, completion, target, reachable);
      }));
}

void TextInserter::pasteReached(Offered offered, std::shared_ptr<ClipboardSnapshot> snapshot,
                                std::function<void(Insertion)> completion, PasteTarget target, bool reachable) {
  Clipboard& clipboard = services_.clipboard;
  if (!reachable) {
    if (clipboard.holdsWrite(offered.written)) {
      if (snapshot) clipboard.writeText(offered.text, false);  // the user's copy now, not a passing one
      services_.notifications.post(pasteItYourself(target), "");
    }
    if (completion) completion({});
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
                             std::function<void(Insertion)> completion, PasteTarget target,
                             OfferedSelection selection) {
  Clipboard& clipboard = services_.clipboard;
  Insertion outcome{Insertion::End::inserted, offered.earlier};
  if (!clipboard.holdsWrite(offered.written) ||
      (selection.offered && !clipboard.holdsSelectionWrite(selection.written))) {
    outcome.end = Insertion::End::overtaken;
  } else if (offered.erase > 0 && offered.mayPaste &&
             !offered.mayPaste(offered.earlier == Insertion::Kept::all ? std::optional<std::chrono::milliseconds>(0)
                                                                       : std::nullopt)) {
    // The Backspaces would delete what was typed after the text they are for, or the keys typed
    // after it would go back before the paste is read: nothing goes.
    outcome.end = Insertion::End::refused;
  } else {
    std::vector<KeyStroke> keys(offered.erase, KeyStroke{keyBackspace});
    const PasteKey paste = pasteKey(target);
    keys.push_back({paste.keyCode, paste.flags});
    if (services_.keys.postKeys(keys) == Posting::holdEnded) outcome.end = Insertion::End::holdEnded;
  }
  const bool held = outcome.end == Insertion::End::inserted;
  const std::int64_t unread = offered.unread;
  // A busy application reads the text late: what it pastes must still be the text. Without a
  // paste there is nothing to wait for, and what the clipboard held comes back at once.
  auto read = [unread](TextInserter& self) { return self.services_.clipboard.readCount() != unread; };
  constexpr std::chrono::milliseconds now{0};
  await(read, held ? restoreDelay : now, poll, held ? readWait : now,
        [this, offered = std::move(offered), snapshot = std::move(snapshot), selection = std::move(selection),
         completion = std::move(completion), target, held, unread, outcome] {
          Clipboard& clipboard = services_.clipboard;
          if (held && clipboard.readCount() == unread) {
            // The key pasted nothing (the application has no such key, or did not take it):
            // the text stays where it is, for the user to paste.
            if (clipboard.holdsWrite(offered.written)) {
              if (snapshot) clipboard.writeText(offered.text, false);  // the user's copy now
              advice_.give(target, clipboard.changeCount());
            }
            if (completion) completion(outcome);
            return;
          }
          // The text was pasted: what of the clipboard's earlier content it took the place of
          // is said now, never for a paste key that pasted nothing.
          if (held && offered.earlier == Insertion::Kept::none) {
            services_.notifications.post(kEarlierClipboardLost, kEarlierClipboardLostWhy);
          } else if (held && offered.earlier == Insertion::Kept::part) {
            services_.notifications.post(kEarlierClipboardPartlyLost, kEarlierClipboardPartlyLostWhy);
          }
          if (snapshot && clipboard.holdsWrite(offered.written)) clipboard.restore(*snapshot);
          if (selection.previous && clipboard.holdsSelectionWrite(selection.written)) {
            clipboard.writeSelectedText(*selection.previous);
          }
          if (completion) completion(outcome);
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
