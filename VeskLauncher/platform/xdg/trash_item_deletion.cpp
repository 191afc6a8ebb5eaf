#include "platform/xdg/trash_item_deletion.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <system_error>
#include <utility>

#include "foundation/text.hpp"
#include "platform/xdg/open_folder.hpp"

namespace vesk::xdg {

namespace {

// A path longer than both is shown as its first bytes, "…" and its last bytes.
constexpr std::size_t shownHeadBytes = 40;
constexpr std::size_t shownTailBytes = 60;

std::string systemWords(int error) { return std::generic_category().message(error); }

// A folder the walk is in: the item itself, then each folder on the way down to where it is.
struct Level {
  std::string name;                  // in the folder above
  Look identity;                     // checked again when the walk climbs back up to it
  std::vector<std::string> pending;  // the names in it not yet handled
  bool kept = false;                 // something in it stayed, so it stays too
};

// What became of one name in the folder the walk is in.
enum class Step { gone, stayed, entered };

// The walk through one item, depth first. It holds one descriptor of its own, that of the
// folder it is in, and climbs back through ".." (never a link), checking that it reached the
// folder it came down from. Each name is looked at before anything is done to it, which tells
// what is mounted there (the kernel crosses into a mount for the last name of a path), and a
// folder it enters is checked again on the descriptor it opened, so that a mount made in
// between is caught too.
class Walk {
 public:
  Walk(int top, const std::string& shown, const MountBoundary& boundary, std::vector<TrashProblem>& problems)
      : top_(top), shown_(shown), boundary_(boundary), problems_(problems) {}

  // Deletes `name` where the walk is (in `top` at first) if it is not a folder; enters it if it
  // is one, which then becomes the folder the walk is in.
  Step handle(const std::string& name) {
    const auto entry = look(here(), name.c_str());
    if (!entry) return settled(errno, name) ? Step::gone : Step::stayed;
    if (!boundary_.holds(*entry)) {
      problems_.push_back({shownPath(name), "Another file system is mounted there", true});
      return Step::stayed;
    }
    if (!entry->isFolder) {
      return ::unlinkat(here(), name.c_str(), 0) == 0 || settled(errno, name) ? Step::gone : Step::stayed;
    }
    OpenFolder folder = openFolderAt(here(), name.c_str());
    if (!folder.isOpen()) return settled(errno, name) ? Step::gone : Step::stayed;
    const auto opened = look(folder.descriptor(), "");
    if (!opened || !opened->sameAs(*entry)) {
      problems_.push_back({shownPath(name), "It was replaced while the Trash was emptied"});
      return Step::stayed;
    }
    auto names = namesIn(folder);
    if (!names) return settled(errno, name) ? Step::gone : Step::stayed;
    levels_.push_back({name, *entry, std::move(*names), false});
    current_ = std::move(folder);
    return Step::entered;
  }

  // Handles the next name in the folder the walk is in, or, when none is left, climbs to the
  // folder above and deletes the one it leaves unless something in it stayed. False when the
  // walk is over: the item is handled, or the folder above is no longer the one the walk came
  // down from (moved meanwhile), which ends it where it is.
  bool next() {
    if (levels_.empty()) return false;
    Level& level = levels_.back();
    if (!level.pending.empty()) {
      const std::string name = std::move(level.pending.back());
      level.pending.pop_back();
      if (handle(name) == Step::stayed) levels_.back().kept = true;
      return true;
    }
    Level done = std::move(levels_.back());
    levels_.pop_back();
    if (levels_.empty()) {
      current_ = OpenFolder();
    } else {
      OpenFolder above = openFolderAt(current_.descriptor(), "..");
      const auto seen = above.isOpen() ? look(above.descriptor(), "") : std::nullopt;
      if (!seen || !seen->sameAs(levels_.back().identity)) {
        problems_.push_back({shownPath(done.name), "It was moved while the Trash was emptied"});
        itemKept_ = true;
        return false;
      }
      current_ = std::move(above);
    }
    const bool removed =
        !done.kept && (::unlinkat(here(), done.name.c_str(), AT_REMOVEDIR) == 0 || settled(errno, done.name));
    if (!removed) (levels_.empty() ? itemKept_ : levels_.back().kept) = true;
    return !levels_.empty();
  }

  bool itemKept() const { return itemKept_; }

 private:
  int here() const { return levels_.empty() ? top_ : current_.descriptor(); }

  // Whether what failed with `error` is gone all the same (another program emptied the Trash
  // too); if not, it is written down.
  bool settled(int error, std::string_view name) {
    if (error == ENOENT) return true;
    problems_.push_back({shownPath(name), systemWords(error)});
    return false;
  }

  // The path of `name` in the folder the walk is in, as the Trash shows it: from the item's
  // name down, with its middle left out when it is long. Only the folders it shows are read,
  // so that a problem deep down does not copy the whole path.
  std::string shownPath(std::string_view name) const {
    const std::size_t parts = levels_.size() + 1;
    auto part = [&](std::size_t i) -> std::string_view {
      if (i == 0) return shown_;
      return i < levels_.size() ? std::string_view(levels_[i].name) : name;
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
  const std::string& shown_;
  const MountBoundary& boundary_;
  std::vector<TrashProblem>& problems_;
  std::vector<Level> levels_;
  OpenFolder current_;  // the folder of levels_.back(), not open while the walk is in `top`
  bool itemKept_ = false;
};

}  // namespace

bool deleteTrashItem(int top, const std::string& name, const std::string& shown, const MountBoundary& boundary,
                     std::vector<TrashProblem>& problems, const std::stop_token& stop) {
  Walk walk(top, shown, boundary, problems);
  const Step first = walk.handle(name);
  if (first != Step::entered) return first == Step::gone;
  while (walk.next()) {
    if (stop.stop_requested()) return false;
  }
  return !walk.itemKept();
}

}  // namespace vesk::xdg
