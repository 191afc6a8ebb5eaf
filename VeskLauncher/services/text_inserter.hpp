#pragma once
// Puts text into the application the user works in, and reads the text selected there,
// through the clipboard and synthetic Ctrl+V / Ctrl+C (Shift+Insert in terminals and where the
// application cannot be known), keeping the user's clipboard. Where no synthetic key reaches
// the focused window (a native window in a Wayland session without a route), or no program
// reads the text after the paste key, the text stays on the clipboard and the user is told to
// paste it (told no more once it is read after all). Owned by the application delegate; main
// thread only. Nothing here waits on the main thread: the target application reads our
// clipboard from our event loop while it pastes, and another program's copy comes through the
// clipboard's bounded reads, so every pause is a timer and results arrive through callbacks.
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
#include "platform/terminal_windows.hpp"
#include "services/paste_advice.hpp"

namespace vesk {

// What the user is told when the clipboard's earlier content could not be read to be put back
// after an insertion: its owner did not answer (in time for all of it).
inline constexpr const char* kEarlierClipboardLost = "The clipboard's earlier content could not be kept";
inline constexpr const char* kEarlierClipboardLostWhy =
    "The program that copied it did not answer, so the inserted text stays on the clipboard in its place.";
inline constexpr const char* kEarlierClipboardPartlyLost = "Part of the clipboard's earlier content could not be kept";
inline constexpr const char* kEarlierClipboardPartlyLostWhy =
    "The program that copied it did not send all of it in time; what came is put back after the paste.";
// What the user is told when the selected text is not copied because the clipboard's content
// could not be read to be put back.
inline constexpr const char* kSelectionNotCopied = "The selected text could not be read";
inline constexpr const char* kSelectionNotCopiedWhy =
    "The program that holds the clipboard did not answer, so the selection was not copied in its place.";

// How an insertion ended, as its completion is told.
struct Insertion {
  enum class End {
    inserted,   // the paste key went (or the text waits on the clipboard for the user, who was told)
    refused,    // mayPaste said no: nothing was posted, and the clipboard is put back
    holdEnded,  // the hold's clock ended before the keys could go: none went, and the clipboard is put back
    overtaken,  // another program copied meanwhile: no key went, and its copy stays
  };
  // How much of the clipboard's earlier content could be read to be put back.
  enum class Kept { all, part, none };

  End end = End::inserted;
  Kept earlier = Kept::all;
};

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
  // For the clipboard's (and the selection's) earlier content, before the insertion goes on
  // without what has not come: the read's own bound may be longer on some desktops.
  static constexpr std::chrono::milliseconds earlierReadWait{1000};
  // Before the paste key, for the desktop's own read of the text where it reads each copy.
  static constexpr std::chrono::milliseconds desktopReadWait = PasteAdvice::desktopReadWait;
  // No more of the clipboard's (or the selection's) previous content is kept to be restored.
  static constexpr std::size_t snapshotLimit = 64 * 1024 * 1024;

  explicit TextInserter(TextInserterServices services);
  ~TextInserter();
  TextInserter(const TextInserter&) = delete;
  TextInserter& operator=(const TextInserter&) = delete;

  // Asked whether the Backspaces and the paste key may still go `ahead` from now; with nothing
  // ahead, whether they may go at all (the time asked for was granted when the text was written).
  using MayPaste = std::function<bool(std::optional<std::chrono::milliseconds> ahead)>;

  // Pastes `text` into `target` (made active again first, waiting at most activationWait for
  // it) or, without a target, into the active window, with pasteKey: Ctrl+V, or Shift+Insert
  // in a terminal and where the application cannot be known, with the text offered as the
  // PRIMARY selection too. With `restore` the clipboard's and the selection's previous content
  // is taken first (at most snapshotLimit bytes each): the clipboard's from the copy the
  // clipboard monitor read whole (Clipboard::copyReadNow) where that is all of it, else read as
  // another program sends it, both at once, waiting earlierReadWait at most; it comes back
  // restoreDelay after the paste unless something else was copied (or selected) meanwhile; when
  // the application has not read the text by then (it is busy), as soon as it has. Where the
  // clipboard's owner does not answer that read in time, the insertion goes on and, once the
  // application has read the text after the paste key, the user is told that the earlier
  // content (or part of it) could not be kept: a copy its owner does not give out cannot be pasted anywhere either, and
  // giving up would leave every insertion dead for as long as that program hangs. `erase` Backspaces go with the paste
  // key in one go (KeyPoster::postKeys), so a trigger typed there is deleted only with its replacement following. With
  // Backspaces to post, `mayPaste` is asked before the text is written to the clipboard (with the waits that may come
  // before the keys) and again right before the keys: when it answers false (something was typed after what they would
  // delete, or the hold of the keys typed after it would end too soon), nothing is posted and the clipboard is as it
  // was, or put back. Where the clipboard's earlier content could not be read, the text has taken its owner's copy for
  // good once written: right before the keys, `mayPaste` is then asked with nothing ahead, so that a clock that moved
  // on meanwhile gives up no paste it had granted. When the text no longer holds the clipboard at the paste (another
  // program copied meanwhile), no key is posted. When no key reaches the focused window, or no program has read the
  // text readWait after the paste key, the text stays on the clipboard (and the selection) as an ordinary copy, never
  // restored: the user is told with pasteItYourself which key pastes it (the advice is taken back if the window reads
  // the text later after all). `completion` is told how it ended: at once where nothing was posted, else after the
  // restore or the advice.
  void insert(const std::string& text, bool restore, std::function<void(Insertion)> completion = {},
              std::optional<WindowId> target = std::nullopt, std::size_t erase = 0, MayPaste mayPaste = {});

  // The text selected in the active application, to `done` (empty when there is none):
  // the PRIMARY selection when it holds text; else a Ctrl+C round trip whose clipboard
  // change is undone, never in a terminal, where Ctrl+C interrupts the running job, nor where
  // the application cannot be known and may be one, nor when the clipboard's content cannot be
  // read to be put back (the user is told).
  void selectedText(std::function<void(std::string)> done);

 private:
  // The text on the clipboard, the read count before it was written (after the desktop's own
  // read where it reads each copy), the change count after, the Backspaces to post first and
  // whether they still may be.
  struct Offered {
    std::string text;
    std::int64_t unread;
    std::int64_t written;
    std::size_t erase;
    MayPaste mayPaste;
    std::optional<std::string> previousSelection;  // to restore; none when it could not be read
    Insertion::Kept earlier;                       // of the clipboard's, to tell once the keys went
  };
  // The PRIMARY selection's content before the text was offered there (none: not offered, or
  // nothing to restore) and the selection's change count after.
  struct OfferedSelection {
    std::optional<std::string> previous;
    std::int64_t written = 0;
    bool offered = false;
  };
  // What the clipboard and the selection held before an insertion, as their reads arrive.
  // `decided`: the insertion went on, with them or without what had not come by earlierReadWait.
  struct Earlier {
    std::optional<ClipboardReading> clipboard;
    std::optional<std::optional<std::string>> selection;
    bool decided = false;
  };
  // The rest of insert() once the clipboard's previous content is at hand (none: no restore,
  // or it could not be read, as `earlier` tells).
  void offer(const std::string& text, std::shared_ptr<ClipboardSnapshot> snapshot, Insertion::Kept earlier,
             std::optional<std::string> previousSelection, std::function<void(Insertion)> completion,
             std::optional<WindowId> target, std::size_t erase, MayPaste mayPaste);
  // The Ctrl+C round trip of selectedText over the clipboard's content as read.
  void copySelection(ClipboardReading earlier, std::function<void(std::string)> done);
  void paste(Offered offered, std::shared_ptr<ClipboardSnapshot> snapshot, std::function<void(Insertion)> completion,
             PasteTarget target);
  void pasteReached(Offered offered, std::shared_ptr<ClipboardSnapshot> snapshot,
                    std::function<void(Insertion)> completion, PasteTarget target, bool reachable);
  // Posts the keys once the desktop's own read of the offer is out of the way, then restores
  // what was there, or leaves the text for the user when nothing read it.
  void postPaste(Offered offered, std::shared_ptr<ClipboardSnapshot> snapshot,
                 std::function<void(Insertion)> completion, PasteTarget target, OfferedSelection selection);
  // Runs `then` at the first look at which `ready` holds, looking `first` from now and then
  // every `step`, and `limit` from now when it never does.
  void await(std::function<bool(TextInserter&)> ready, std::chrono::milliseconds first, std::chrono::milliseconds step,
             std::chrono::milliseconds limit, std::function<void()> then);
  template <class Work>
  void later(std::chrono::milliseconds delay, Work work);

  TextInserterServices services_;
  PasteAdvice advice_{services_.clipboard, services_.scheduler, services_.notifications};
  WeakSelf<TextInserter> self_{this};  // delayed work finds the inserter gone through this
};

}  // namespace vesk
