#include "services/text_inserter.hpp"


namespace vesk {

namespace {

constexpr std::uint16_t keyV = 9;
constexpr std::uint16_t keyC = 8;
constexpr std::chrono::milliseconds activationPoll{20};
constexpr double restoringQuietSeconds = 1.0;
constexpr double plainQuietSeconds = 0.2;

}  // namespace

TextInserter::TextInserter(TextInserterServices services)
    : services_(services), self_(std::make_shared<TextInserter*>(this)) {}

TextInserter::~TextInserter() = default;

template <class Work>
void TextInserter::later(std::chrono::milliseconds delay, Work work) {
  std::weak_ptr<TextInserter*> self = self_;
  services_.scheduler.after(delay, [self, work = std::move(work)]() mutable {
    if (auto alive = self.lock()) work(**alive);
  });
}

void TextInserter::insert(const std::string& text, bool restore, std::function<void()> completion,
                          std::optional<WindowId> target) {
  Clipboard& clipboard = services_.clipboard;
  std::shared_ptr<ClipboardSnapshot> snapshot;
  if (restore) snapshot = std::make_shared<ClipboardSnapshot>(clipboard.snapshot());
  clipboard.ignorePasteboardChanges(services_.scheduler.now().adding(restore ? restoringQuietSeconds : plainQuietSeconds));
  clipboard.writeText(text, restore);
  std::int64_t written = clipboard.changeCount();

  auto active = services_.applications.current();
  if (!target || (active && active->window == *target)) {
    paste(written, std::move(snapshot), std::move(completion), active && active->isTerminal);
    return;
  }
  services_.applications.activate(*target);
  awaitActivation(*target, std::chrono::milliseconds(0),
                  [this, written, snapshot = std::move(snapshot), completion = std::move(completion)]() mutable {
                    auto now = services_.applications.current();
                    paste(written, std::move(snapshot), std::move(completion), now && now->isTerminal);
                  });
}

void TextInserter::awaitActivation(WindowId target, std::chrono::milliseconds waited, std::function<void()> then) {
  later(activationPoll, [target, waited, then = std::move(then)](TextInserter& self) mutable {
    auto active = self.services_.applications.current();
    auto total = waited + activationPoll;
    if ((active && active->window == target) || total >= activationWait) {
      then();
    } else {
      self.awaitActivation(target, total, std::move(then));
    }
  });
}

void TextInserter::paste(std::int64_t written, std::shared_ptr<ClipboardSnapshot> snapshot,
                         std::function<void()> completion, bool terminal) {
  services_.keys.postKey(keyV, terminal ? (EventFlags::command | EventFlags::shift) : EventFlags::command);
  later(restoreDelay, [written, snapshot = std::move(snapshot), completion = std::move(completion)](TextInserter& self) {
    if (snapshot && self.services_.clipboard.changeCount() == written) {
      self.services_.clipboard.restore(*snapshot);
    }
    if (completion) completion();
  });
}

void TextInserter::selectedText(std::function<void(std::string)> done) {
  std::string primary = services_.clipboard.selectedText();
  auto active = services_.applications.current();
  if (!primary.empty() || (active && active->isTerminal)) {
    later(std::chrono::milliseconds(0), [primary = std::move(primary), done = std::move(done)](TextInserter&) { done(primary); });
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
