#pragma once
// The Trash-emptying child's side: what it is asked to empty, written into its arguments, and its
// doing it. The emptying (trash_emptying_process.hpp) starts this program's own executable afresh
// with those arguments rather than a forked copy of the application, whose other threads may
// hold a lock (the allocator's, stdio's) that would stay held in the copy for good. So every
// program that empties the Trash through it hands its arguments to `runAsTrashChildIfAsked`
// first thing in main(), before any thread or Qt object exists. The child tells what it finds
// and leaves on descriptor 3 (trash_child_reports.hpp). Plain values and functions.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/xdg/trash_child_reports.hpp"

namespace vesk::xdg {

// The first argument of a child's start, which no start of a user's gives.
inline constexpr std::string_view kTrashChildOption = "--empty-trash-child";

struct TrashChildTask {
  enum class Kind {
    home,  // `place` is the home trash, a link to where the user keeps it followed
    mount  // `place` is a mount point, whose trash folders the child finds
  };
  Kind kind = Kind::home;
  std::filesystem::path place;
  // Trash folders already emptied through another mount of the same file system: told of when
  // found, and not emptied again.
  std::vector<TrashFolderIdentity> emptied;

  bool operator==(const TrashChildTask&) const = default;
};

// Arguments that begin with kTrashChildOption but say no task.
struct WrongTrashChildArguments {
  std::string problem;
};

// The arguments after the program's name, beginning with kTrashChildOption.
std::vector<std::string> trashChildArguments(const TrashChildTask& task);

// The task in the arguments after the program's name, which begin with kTrashChildOption.
std::variant<TrashChildTask, WrongTrashChildArguments> readTrashChildArguments(
    const std::vector<std::string>& arguments);

// Where this process was started as a Trash-emptying child: does its task, telling descriptor 3,
// and gives the exit status (2, with a line on standard error, where the arguments say no task
// or descriptor 3 is not a pipe). Nothing for every other start.
std::optional<int> runAsTrashChildIfAsked(int argc, char** argv);

}  // namespace vesk::xdg
