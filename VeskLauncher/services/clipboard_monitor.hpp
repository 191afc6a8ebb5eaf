#pragma once
// Records the clipboard history: follows the clipboard's change notices, decides by a fixed
// sequence of checks whether a change may be recorded, captures it as text or as a PNG image
// (fetched without waiting, decoded and written off the main thread) and hands the entry to
// the model, named after the application copied from (the active one, or, where a window of the
// launcher is active, the one active next), keeping the last copy read whole for insertions;
// prunes the history hourly. Owned by the application
// delegate; main thread only.
// Nothing else listens to the clipboard.
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "base/weak_self.hpp"
#include "model/app_model.hpp"
#include "platform/active_application.hpp"
#include "platform/clipboard.hpp"
#include "platform/notifications.hpp"
#include "platform/scheduler.hpp"
#include "services/clipboard_image_writer.hpp"

namespace vesk {

// Formats by which a clipboard's writer marks content as concealed, transient or generated:
// content offered with any of them is never recorded, whatever else it holds. Password
// managers on Linux are known only by such a marker (KeePassXC sets KDE's hint).
const std::set<std::string, std::less<>>& ignoredPasteboardTypes();

struct ClipboardMonitorServices {
  AppModel& model;
  Clipboard& clipboard;
  ActiveApplicationTracker& applications;
  Scheduler& scheduler;
  Notifications& notifications;  // says when a copied image is not kept
};

class ClipboardMonitor {
 public:
  static constexpr std::chrono::milliseconds pruneInterval{3'600'000};
  static constexpr std::size_t maxTextCharacters = 100'000;  // user-perceived characters
  // No more of a copied text is fetched than this: far more bytes than the history keeps
  // characters of nearly any text, and little memory however large the copy.
  static constexpr std::size_t maxTextBytes = 4 * 1024 * 1024;
  // No copied image of more bytes than this is fetched: the user is told it was too large.
  // A picture of this many bytes is already many times the size the history keeps it at.
  static constexpr std::size_t maxImageBytes = 256 * 1024 * 1024;
  // How long a copy made while a window of the launcher is active (the panel that has just
  // hidden, before the window manager gives the keyboard back) waits for another application
  // to be active, its source; none is named after that, never the launcher. Looked at every
  // ownWindowPoll: without a window manager no change of the keyboard's window is told.
  static constexpr std::chrono::milliseconds ownWindowLeaves{500};
  static constexpr std::chrono::milliseconds ownWindowPoll{20};

  // Follows the clipboard from now on: whatever it holds now is never recorded, and every
  // copy made from now on is, however long before start() it comes.
  explicit ClipboardMonitor(ClipboardMonitorServices services);
  ~ClipboardMonitor();
  ClipboardMonitor(const ClipboardMonitor&) = delete;
  ClipboardMonitor& operator=(const ClipboardMonitor&) = delete;

  // Starts the hourly pruning and prunes once at once; starting again restarts the hour.
  void start();
  // Whether a change told is still to be looked at, its source awaited, or a copied text or
  // image is on its way.
  bool isBusy() const { return !looks_.empty() || writing_ || lookSoon_.has_value(); }

 private:
  struct Source {
    std::optional<std::string> name;
    std::optional<std::string> bundleID;
  };
  // What a look took from the clipboard: a text, an image, or neither.
  struct Taken {
    std::optional<std::string> text;
    std::optional<CopiedImage> image;

    bool operator==(const Taken& other) const;
  };
  // One look at the clipboard after a change: its formats, then its text or image, each read
  // without waiting. Each change told starts one on the loop's next turn, whatever looks are
  // still reading (a copy whose owner does not answer holds up none that come after it), and
  // what they took is recorded in the order they started, each once those before it are done.
  struct Look {
    Source source;
    // While a window of the launcher is active: the source is not known yet (awaitSource).
    std::optional<Scheduler::Token> sourceWait;
    bool dropped = false;         // copied from an excluded application, or while the launcher pasted
    bool followsAnother = false;  // started while an earlier look was under way
    bool done = false;
    std::optional<Taken> taken;  // nothing when the clipboard could not or must not be read
  };
  // Starts a look; content marked as not to be kept, or whose owner does not say what it
  // offers, is left.
  void look();
  // Keeps a copy whose formats and whole text were read, for an insertion to take instead of
  // asking its owner again (Clipboard::copyReadNow).
  void remember(std::int64_t count, const std::vector<std::string>& formats, const std::optional<std::string>& copied);
  // Whether a change may be recorded now: the history is on, and no quiet window is open.
  bool recording() const;
  // Names the look's source after `active` (none: no other application), or drops the look
  // when that application is excluded.
  void setSource(Look& look, const std::optional<ActiveApplication>& active);
  // A look that found a window of the launcher active: its source is the next application whose
  // window is active, within `left`, else none.
  void awaitSource(const std::shared_ptr<Look>& look, std::chrono::milliseconds left);
  // The rest of a look once the text has arrived (or there was none).
  void capture(const std::shared_ptr<Look>& look, std::optional<std::string> copied);
  void finish(const std::shared_ptr<Look>& look, std::optional<Taken> taken);
  // Records what the looks at the front have taken, in order, up to one still reading or an
  // image being written.
  void recordDone();
  void recordText(std::string text, const Source& source);
  void recordImage(CopiedImage image, const Source& source);

  ClipboardMonitorServices services_;
  Subscription changes_;
  std::optional<Scheduler::Token> lookSoon_;  // a look on the next turn of the loop
  std::optional<Scheduler::Token> pruneTimer_;
  std::deque<std::shared_ptr<Look>> looks_;  // started and not yet recorded, oldest first
  bool writing_ = false;                     // an image recorded is being written
  // What the last look recorded took, while looks follow it: two notices of one copy can come
  // on either side of the start of its reading, and a look that started during another and
  // found just what that one took tells of nothing new. Dropped once nothing is under way.
  std::optional<Taken> lastTaken_;
  WeakSelf<ClipboardMonitor> self_{this};  // for reads that end after us
  // Last, so that it is gone, and its results dropped, before the members they use.
  ClipboardImageWriter images_;
};

}  // namespace vesk
