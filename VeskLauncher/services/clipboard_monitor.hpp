#pragma once
// Records the clipboard history: follows the clipboard's change notices, decides by a fixed
// sequence of checks whether a change may be recorded, captures it as text or as a PNG image
// (fetched without waiting, decoded and written off the main thread) and hands the entry to
// the model, keeping the last copy read whole for insertions; prunes the history hourly. Owned
// by the application delegate; main thread only. Nothing else listens to the clipboard.
#include <chrono>
#include <cstdint>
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

  // Follows the clipboard from now on: whatever it holds now is never recorded, and every
  // copy made from now on is, however long before start() it comes.
  explicit ClipboardMonitor(ClipboardMonitorServices services);
  ~ClipboardMonitor();
  ClipboardMonitor(const ClipboardMonitor&) = delete;
  ClipboardMonitor& operator=(const ClipboardMonitor&) = delete;

  // Starts the hourly pruning and prunes once at once; starting again restarts the hour.
  void start();
  // Whether a change told is still to be looked at, or a copied text or image is on its way.
  bool isBusy() const { return reading_ || lookSoon_.has_value(); }

 private:
  struct Source {
    std::optional<std::string> name;
    std::optional<std::string> bundleID;
  };
  // One look at the clipboard after a change, on the turn of the event loop after its notice:
  // its formats, then its text or image, each read without waiting. Content marked as not to be
  // kept, or whose owner does not say what it offers, is left; a text or image that another
  // program must send is recorded when it has arrived (an image once it is written); a change
  // told meanwhile is looked at then.
  void look();
  // Keeps a copy whose formats and whole text were read, for an insertion to take instead of
  // asking its owner again (Clipboard::copyReadNow).
  void remember(std::int64_t count, const std::vector<std::string>& formats, const std::optional<std::string>& copied);
  // The rest of a look once the text has arrived (or there was none).
  void capture(std::optional<std::string> copied, const Source& source);
  // A fetch or write has ended: a change told meanwhile is looked at now.
  void readingEnded();
  void recordText(std::string text, const Source& source);
  void recordImage(CopiedImage image, const Source& source);
  // Whether a look taken because of a notice told during the last one found just what that
  // one took (and so records nothing); remembers what this look took either way.
  bool takenAgain(const std::optional<std::string>& text, const CopiedImage* image);

  ClipboardMonitorServices services_;
  Subscription changes_;
  std::optional<Scheduler::Token> lookSoon_;  // a look on the next turn of the loop
  std::optional<Scheduler::Token> pruneTimer_;
  bool reading_ = false;
  bool changedWhileReading_ = false;
  // What the last look took, while a look follows it for a notice told as it read: two notices
  // of one copy can come on either side of the start of its reading, and the second tells of
  // nothing new then. Dropped once no look follows.
  struct Taken {
    std::optional<std::string> text;
    ClipboardFormat encoded;
    QImage picture;
  };
  std::optional<Taken> taken_;
  WeakSelf<ClipboardMonitor> self_{this};  // for reads that end after us
  // Last, so that it is gone, and its results dropped, before the members they use.
  ClipboardImageWriter images_;
};

}  // namespace vesk
