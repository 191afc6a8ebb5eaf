#include "platform/xdg/trash_item_deletion.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <span>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "foundation/text.hpp"
#include "platform/xdg/open_folder.hpp"

namespace vesk::xdg {

namespace {

// A path longer than both is shown as its first bytes, "…" and its last bytes.
constexpr std::size_t shownHeadBytes = 40;
constexpr std::size_t shownTailBytes = 60;

std::string systemWords(int error) { return std::generic_category().message(error); }

// The walk knows again that the folder it is in lies inside the trash folder at least this
// often, in deletions: a folder moved out of the Trash loses at most this many entries at its new
// place, those the walk deleted between the move and the next look.
constexpr int deletionsBetweenChecks = 64;
// The ".." one path climbs at most, its text well within the longest a path may be.
constexpr std::size_t climbsInOnePath = 1000;

// A folder the walk is in: the item itself, then each folder on the way down to where it is.
struct Level {
  std::string name;    // in the folder above
  Look identity;       // checked again when the walk climbs back up to it
  off_t resumeAt = 0;  // where its listing goes on after the folder the walk went down into
  bool kept = false;   // something in it stayed, so it stays too
  // Its listing was taken up again on a new descriptor, where a file system may let names go
  // by (an older tmpfs counts its place in names, and names before it went): once at its end,
  // it is read again from the start. Only where nothing in it stayed, so no name is handled twice.
  bool resumed = false;
  bool over = false;  // its listing cannot be taken up again
};

// What became of one name in the folder the walk is in.
enum class Step { gone, stayed, entered };

// The walk through one item, depth first. It holds one descriptor of its own, that of the
// folder it is in, reads that folder's names a batch at a time and deletes them as read, and
// climbs back through ".." (never a link), checking that it reached the folder it came down
// from; the folder above then goes on being read where it was. Each name is looked at before
// anything is done to it, which tells what is mounted there (the kernel crosses into a mount for
// the last name of a path), and a folder it enters is checked again on the descriptor it opened,
// so that a mount made in between is caught too; a name the mount table gave as a mount point
// when the emptying began is not looked at at all. Before its first deletion and then every few,
// the walk climbs from where it is as many ".." as it went down and checks that it reaches the
// trash's folder: one that was moved out, with all that is below it, is not deleted from any
// more, and named; the walk goes on in the folder it was moved out of, which is still in the
// Trash.
class Walk {
 public:
  Walk(int top, const std::string& shown, const MountBoundary& boundary, TrashProblemList& problems,
       const TrashObserver& observer)
      : top_(top),
        topIdentity_(look(top, "")),
        shown_(shown),
        boundary_(boundary),
        problems_(problems),
        observer_(observer) {}

  // Deletes `name` where the walk is (in `top` at first) if it is not a folder; enters it if it
  // is one, which then becomes the folder the walk is in, the listing of the one it leaves to go
  // on at `after`.
  Step handle(const char* name, off_t after) {
    const std::optional<Look> holder = levels_.empty() ? topIdentity_ : levels_.back().identity;
    if (holder && boundary_.mountedOn(*holder, name)) {
      problems_.add({shownPath(name), "Another file system is mounted there", true});
      return Step::stayed;
    }
    const auto entry = look(here(), name);
    answered();
    if (!entry) return settled(errno, name) ? Step::gone : Step::stayed;
    if (!boundary_.holds(*entry)) {
      problems_.add({shownPath(name), "Another file system is mounted there", true});
      return Step::stayed;
    }
    if (!entry->isFolder) return deleted(name, 0) ? Step::gone : Step::stayed;
    OpenFolder folder = openFolderAt(here(), name);
    answered();
    if (!folder.isOpen()) return settled(errno, name) ? Step::gone : Step::stayed;
    const auto opened = look(folder.descriptor(), "");
    if (!opened || !opened->sameAs(*entry)) {
      problems_.add({shownPath(name), "It was replaced while the Trash was emptied"});
      return Step::stayed;
    }
    if (!levels_.empty()) levels_.back().resumeAt = after;
    levels_.push_back({name, *entry});
    current_ = std::move(folder);
    listing_.readFrom(current_.descriptor());
    batch_ = {};
    return Step::entered;
  }

  // Handles the next name in the folder the walk is in, reading the next batch of its names
  // when the last is handled; when none is left, climbs to the folder above and deletes the one
  // it leaves unless something in it stayed. False when the walk is over: the item is handled,
  // or it was moved out of the Trash meanwhile, which ends it where it is.
  bool next() {
    if (moved_ || levels_.empty()) return false;
    if (batch_.empty()) return readBatch();
    const FolderName entry = batch_.front();
    batch_ = batch_.subspan(1);
    const std::size_t depth = levels_.size();  // handle() may go down a level
    relocated_ = false;
    // Where a folder on the walk's path was found moved, the walk is elsewhere now.
    if (handle(entry.name.data(), entry.after) == Step::stayed && !relocated_) levels_[depth - 1].kept = true;
    return !moved_;
  }

  bool itemKept() const { return itemKept_ || moved_; }

 private:
  int here() const { return levels_.empty() ? top_ : current_.descriptor(); }

  bool readBatch() {
    Level& level = levels_.back();
    const auto batch = level.over ? std::span<const FolderName>() : listing_.next();
    if (!level.over) answered();
    if (!batch) {
      if (errno != ENOENT) problems_.add({shownPath(levels_.size() - 1, level.name), systemWords(errno)});
      level.kept = true;
      return climb();
    }
    if (batch->empty()) {
      level.over = true;
      if (level.resumed && !level.kept && listing_.seek(0)) {
        level = Level{std::move(level.name), level.identity};
        return true;
      }
      return climb();
    }
    batch_ = *batch;
    if (observer_.batchRead) observer_.batchRead(current_.descriptor());
    return true;
  }

  bool climb() {
    Level done = std::move(levels_.back());
    levels_.pop_back();
    if (levels_.empty()) {
      current_ = OpenFolder();
    } else {
      OpenFolder above = openFolderAt(current_.descriptor(), "..");
      const auto seen = above.isOpen() ? look(above.descriptor(), "") : std::nullopt;
      if (!seen || !seen->sameAs(levels_.back().identity)) {
        levels_.push_back(std::move(done));  // as it was found, so that it is named
        movedOut();
        return !moved_;
      }
      current_ = std::move(above);
      listing_.readFrom(current_.descriptor());
      Level& level = levels_.back();
      level.resumed = true;
      if (!listing_.seek(level.resumeAt)) {
        problems_.add({shownPath(levels_.size() - 1, level.name), systemWords(errno)});
        level.kept = level.over = true;
      }
    }
    relocated_ = false;
    const bool removed = !done.kept && deleted(done.name.c_str(), AT_REMOVEDIR);
    if (!removed && !relocated_) (levels_.empty() ? itemKept_ : levels_.back().kept) = true;
    return !levels_.empty() && !moved_;
  }

  // Deletes `name` where the walk is, once it knows, as often as it must, that it is still in
  // the trash. Whether it went.
  bool deleted(const char* name, int flags) {
    if (sinceCheck_ >= deletionsBetweenChecks) {
      sinceCheck_ = 0;
      if (!insideTheTrash()) {
        movedOut();
        return false;
      }
    }
    ++sinceCheck_;
    const bool gone = ::unlinkat(here(), name, flags) == 0;
    answered();
    return gone || settled(errno, name);
  }

  // Tells the observer the file system answered; errno stays what that answer made it.
  void answered() const {
    if (!observer_.answered) return;
    const int error = errno;
    observer_.answered();
    errno = error;
  }

  // Whether as many ".." as the walk went down lead from where it is to the trash's folder.
  bool insideTheTrash() const {
    if (levels_.empty()) return true;
    if (!topIdentity_) return false;
    OpenFolder hop;
    int from = current_.descriptor();
    for (std::size_t left = levels_.size();;) {
      const std::size_t climbs = std::min(left, climbsInOnePath);
      std::string up = "..";
      for (std::size_t i = 1; i < climbs; ++i) up += "/..";
      left -= climbs;
      if (left == 0) {
        const auto reached = look(from, up.c_str());
        return reached && reached->sameAs(*topIdentity_);
      }
      hop = OpenFolder(::openat(from, up.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
      if (!hop.isOpen()) return false;
      from = hop.descriptor();
    }
  }

  // Names the first folder on the walk's path, from the item down, that is not where the walk
  // found it, and leaves it with all it holds. The walk goes on in the folder above it, reached
  // again from the trash's folder, where its listing was; where the item itself moved, the walk
  // is over.
  void movedOut() {
    std::size_t depth = 0;
    OpenFolder folder;
    int at = top_;
    for (; depth + 1 < levels_.size(); ++depth) {
      const auto seen = look(at, levels_[depth].name.c_str());
      if (!seen || !seen->sameAs(levels_[depth].identity)) break;
      OpenFolder below = openFolderAt(at, levels_[depth].name.c_str());
      const auto opened = below.isOpen() ? look(below.descriptor(), "") : std::nullopt;
      if (!opened || !opened->sameAs(levels_[depth].identity)) break;
      folder = std::move(below);
      at = folder.descriptor();
    }
    problems_.add({shownPath(depth, levels_[depth].name), "It was moved while the Trash was emptied"});
    relocated_ = true;
    if (depth == 0) {
      moved_ = true;
      return;
    }
    levels_.resize(depth);
    Level& level = levels_.back();
    current_ = std::move(folder);
    listing_.readFrom(current_.descriptor());
    batch_ = {};
    level.resumed = true;
    level.over = false;
    if (!listing_.seek(level.resumeAt)) {
      problems_.add({shownPath(levels_.size() - 1, level.name), systemWords(errno)});
      level.kept = level.over = true;
    }
    sinceCheck_ = 0;  // the folders on its path were all found in place just now
  }

  // Whether what failed with `error` is gone all the same (another program emptied the Trash
  // too); if not, it is written down.
  bool settled(int error, std::string_view name) {
    if (error == ENOENT) return true;
    problems_.add({shownPath(name), systemWords(error)});
    return false;
  }

  // The path of `name` in the folder the walk is in, as the Trash shows it: from the item's
  // name down, with its middle left out when it is long.
  std::string shownPath(std::string_view name) const { return shownPath(levels_.size(), name); }

  // The path of `name` in the folder the walk went down into at `depth` (the item's at 0). Only
  // the folders it shows are read, so that a problem deep down does not copy the whole path.
  std::string shownPath(std::size_t depth, std::string_view name) const {
    const std::size_t parts = depth + 1;
    auto part = [&](std::size_t i) -> std::string_view {
      if (i == 0) return shown_;
      return i < depth ? std::string_view(levels_[i].name) : name;
    };
    std::string head;
    std::size_t front = 0;
    for (; front < parts && head.size() <= shownHeadBytes + shownTailBytes; ++front) {
      if (front > 0) head += '/';
      head += part(front);
    }
    if (front == parts && head.size() <= shownHeadBytes + shownTailBytes) return head;
    std::string tail;
    for (std::size_t back = parts; back > 0 && tail.size() < shownTailBytes; --back) {
      tail.insert(0, part(back - 1));
      tail.insert(0, "/");
    }
    std::size_t start = tail.size() - shownTailBytes;
    while (start < tail.size() && (static_cast<unsigned char>(tail[start]) & 0xC0) == 0x80) ++start;
    return text::shortened(head, shownHeadBytes) + tail.substr(start);
  }

  int top_;
  std::optional<Look> topIdentity_;
  const std::string& shown_;
  const MountBoundary& boundary_;
  TrashProblemList& problems_;
  const TrashObserver& observer_;
  std::vector<Level> levels_;
  OpenFolder current_;                       // the folder of levels_.back(), not open while the walk is in `top`
  FolderListing listing_;                    // of current_
  std::span<const FolderName> batch_;        // its names read and not yet handled
  int sinceCheck_ = deletionsBetweenChecks;  // deletions since the walk last knew it is in the trash
  bool itemKept_ = false;
  bool moved_ = false;  // the walk found the item moved out of the Trash
  // The walk found a folder on its path moved and went on above it since the last name it
  // handled: what that name's handling tells is no longer of the folder the walk is in.
  bool relocated_ = false;
};

}  // namespace

bool deleteTrashItem(int top, const std::string& name, const std::string& shown, const MountBoundary& boundary,
                     TrashProblemList& problems, const std::stop_token& stop, const TrashObserver& observer) {
  Walk walk(top, shown, boundary, problems, observer);
  const Step first = walk.handle(name.c_str(), 0);
  if (first != Step::entered) return first == Step::gone;
  while (walk.next()) {
    if (stop.stop_requested()) return false;
  }
  return !walk.itemKept();
}

}  // namespace vesk::xdg
