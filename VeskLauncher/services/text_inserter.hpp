#pragma once
// Puts text into the application the user works in, and reads the text selected there,
// through the clipboard and synthetic Ctrl+V / Ctrl+C (Shift+Insert in terminals), keeping
// the user's clipboard. Where no synthetic key reaches the focused window (a native window in
// a Wayland session without a route), the text stays on the clipboard and the user is told to
// paste it. Owned by the application delegate; main thread only. Nothing here waits on the
// main thread: the target application reads our clipboard from our event loop while it
// pastes, so every pause is a timer and results arrive through callbacks.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/weak_self.hpp"
#include "platform/active_application.hpp"
#include "platform/clipboard.hpp"
#include "platform/key_poster.hpp"
#include "platform/notifications.hpp"
#include "platform/scheduler.hpp"

namespace vesk {

// What the user is told when the text could not be pasted for them and waits on the clipboard.
inline constexpr const char* kPasteItYourself = "Copied — press Ctrl+V to paste";

struct TextInserterServices {
  Clipboard& clipboard;
  KeyPoster& keys;
  ActiveApplicationTracker& applications;
  Scheduler& scheduler;
  Notifications& notifications;
};

class TextInserter {
 public:
  static constexpr std::chrono::milliseconds restoreDelay{350};  // after the paste
  static constexpr std::chrono::milliseconds readWait{3000};     // after the paste, for its read
  static constexpr std::chrono::milliseconds copyWait{200};      // after Ctrl+C
  static constexpr std::chrono::milliseconds activationWait{300};
  // No more of the clipboard's previous content is kept to be restored.
  static constexpr std::size_t snapshotLimit = 64 * 1024 * 1024;

  explicit TextInserter(TextInserterServices services);
  ~TextInserter();
  TextInserter(const TextInserter&) = delete;
  TextInserter& operator=(const TextInserter&) = delete;

  // Pastes `text` into `target` (made active again first, waiting at most activationWait
  // for it) or, without a target, into the active window. A terminal gets Shift+Insert,
  // which xterm and VTE terminals paste the PRIMARY selection with and Konsole the
  // clipboard, so the text is offered as both. With `restore` the clipboard's previous
  // content is fetched first (at most snapshotLimit bytes, as another program sends it), and
  // it (and the selection's) comes back restoreDelay after the paste unless something
  // else was copied (or selected) meanwhile; when the application has not read the text by
  // then (it is busy), as soon as it has, or readWait after the paste when it never does.
  // `erase` Backspaces go right before the paste key, so a trigger typed there is deleted
  // only with its replacement following. When the text no longer holds the clipboard at the
  // paste (another program copied meanwhile), no key is posted and `completion` runs at once;
  // otherwise it runs after the restore. When no key reaches the focused window, the text
  // stays on the clipboard as an ordinary copy (never restored: the user pastes it),
  // kPasteItYourself is shown and `completion` runs.
  void insert(const std::string& text, bool restore, std::function<void()> completion = {},
              std::optional<WindowId> target = std::nullopt, std::size_t erase = 0);

  // The text selected in the active application, to `done` (empty when there is none):
  // the PRIMARY selection when it holds text; else a Ctrl+C round trip whose clipboard
  // change is undone, never in a terminal, where Ctrl+C interrupts the running job.
  void selectedText(std::function<void(std::string)> done);

 private:
  // The text on the clipboard, the read count before it was written, the change count after
  // and the Backspaces to post first.
  struct Offered {
    std::string text;
    std::int64_t unread;
    std::int64_t written;
    std::size_t erase;
  };
  // The rest of insert() once the clipboard's previous content is at hand (none: no restore).
  void offer(const std::string& text, std::shared_ptr<ClipboardSnapshot> snapshot, std::function<void()> completion,
             std::optional<WindowId> target, std::size_t erase);
  void paste(Offered offered, std::shared_ptr<ClipboardSnapshot> snapshot, std::function<void()> completion,
             bool terminal);
  void pasteReached(Offered offered, std::shared_ptr<ClipboardSnapshot> snapshot, std::function<void()> completion,
                    bool terminal, bool reachable);
  // Runs `then` at the first look at which `ready` holds, looking `first` from now and then
  // every `step`, and `limit` from now when it never does.
  void await(std::function<bool(TextInserter&)> ready, std::chrono::milliseconds first, std::chrono::milliseconds step,
             std::chrono::milliseconds limit, std::function<void()> then);
  template <class Work>
  void later(std::chrono::milliseconds delay, Work work);

  TextInserterServices services_;
  WeakSelf<TextInserter> self_{this};  // delayed work finds the inserter gone through this
};

}  // namespace vesk
