#pragma once
// What a Trash-emptying child tells its parent through a pipe, and the parent's reading of it:
// records of a letter and its fields, each field ended by a NUL, which neither a file name nor a
// sentence holds. The teller is the child's, the reading the parent's; each belongs to one
// thread.
//   's'                                     the child has started: the program is loaded and
//                                           about to look at the file system
//   'a'                                     the file system answered (a name looked at or deleted,
//                                           a batch of names read) since the last word
//   'f' device inode                        a trash folder was found there
//   'p' name reason mount-point unlisted    something stayed ("1" or "0" for a mount point)
#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/workspace.hpp"

namespace vesk::xdg {

// A trash folder as the kernel knows it, so that one two mounts show counts once.
using TrashFolderIdentity = std::pair<dev_t, ino_t>;

// A child tells that its file system answered at most this often, however many answers come:
// the parent need not wake for each of thousands of deletions a second. The parent allows this
// much on top of the silence, as the file system may have answered up to this long after the
// last word it heard.
inline constexpr std::chrono::milliseconds kAnswerWordsEvery{100};

// How long a child may take to start (the program loaded afresh, on a busy machine) before it
// looks at any file system: its silence is counted from then.
inline constexpr std::chrono::seconds kTrashChildStartLimit{60};

// The child's end of the pipe. A parent that is gone is not told, and the work goes on.
class TrashChildTeller {
 public:
  explicit TrashChildTeller(int to) : to_(to) {}
  void started() const;
  void answered();
  void found(const TrashFolderIdentity& folder) const;
  void left(const std::vector<TrashProblem>& problems) const;

 private:
  int to_;
  bool told_ = false;  // that the file system answered, once at least
  std::chrono::steady_clock::time_point lastWord_;
};

// The parent's end: what a child has told so far.
struct TrashChildHeard {
  std::vector<TrashProblem> problems;
  std::vector<TrashFolderIdentity> folders;
  bool started = false;   // the child said it has started
  bool answered = false;  // anything came after that: its file system answered
  std::string pending;    // the start of a record not whole yet

  // Takes the next bytes read, which may end inside a record.
  void take(std::string_view bytes);
};

}  // namespace vesk::xdg
