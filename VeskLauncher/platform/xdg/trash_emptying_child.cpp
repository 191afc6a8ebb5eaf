/*
 * Carries a Trash-emptying task across a process start: the parent's side writes it into
 * arguments, and the child reads it back and does it. Both directions share one order (option,
 * kind, place, then the folders already emptied), so a change to one needs the same change in the
 * other. The child checks its arguments and its pipe before it deletes anything, says that it has
 * started, and then empties, telling what it finds and leaves as it goes.
 */
#include "platform/xdg/trash_emptying_child.hpp"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>

#include "foundation/standard_error.hpp"
#include "platform/xdg/freedesktop_trash.hpp"

namespace vesk::xdg {

namespace {

// The descriptor the parent reads the child's words from.
constexpr int kTellTo = 3;

constexpr std::string_view kHome = "home", kMount = "mount";

// "device:inode", as a trash folder already emptied is passed.
std::string identityArgument(const TrashFolderIdentity& folder) {
  return std::to_string(folder.first) + ':' + std::to_string(folder.second);
}

// The whole text has to be the number: "12x", an empty text and a value too large for the type are
// all refused.
template <typename Number>
bool readNumber(std::string_view text, Number& number) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size();
}

// "2049:131" gives device 2049 and inode 131. The split is at the first colon, so "2049:1:3"
// fails, as "1:3" is no number.
std::optional<TrashFolderIdentity> readIdentity(std::string_view text) {
  const auto colon = text.find(':');
  TrashFolderIdentity folder;
  if (colon == std::string_view::npos || !readNumber(text.substr(0, colon), folder.first) ||
      !readNumber(text.substr(colon + 1), folder.second))
    return std::nullopt;
  return folder;
}

void empty(const TrashChildTask& task, TrashChildTeller& tell) {
  if (task.kind == TrashChildTask::Kind::home) {
    // No answers are told here: the parent waits for the home trash without a limit on silence.
    if (const auto home = homeTrashOf(task.place, ::getuid())) tell.left(emptyTrashFolder(home->path));
    return;
  }
  for (const TrashFolder& folder : trashFoldersOn(task.place, ::getuid())) {
    const TrashFolderIdentity identity{folder.device, folder.inode};
    // Told before the emptying, so that the parent knows the folder even if it kills this child
    // partway, and passes it to the children of later mounts.
    tell.found(identity);
    if (std::find(task.emptied.begin(), task.emptied.end(), identity) != task.emptied.end()) continue;
    tell.left(emptyTrashFolder(folder.path, {}, {.answered = [&tell] { tell.answered(); }}));
  }
}

}  // namespace

std::vector<std::string> trashChildArguments(const TrashChildTask& task) {
  std::vector<std::string> arguments{std::string(kTrashChildOption),
                                     std::string(task.kind == TrashChildTask::Kind::home ? kHome : kMount),
                                     task.place.string()};
  for (const TrashFolderIdentity& folder : task.emptied) arguments.push_back(identityArgument(folder));
  return arguments;
}

std::variant<TrashChildTask, WrongTrashChildArguments> readTrashChildArguments(
    const std::vector<std::string>& arguments) {
  if (arguments.size() < 3 || arguments[0] != kTrashChildOption)
    return WrongTrashChildArguments{"a Trash-emptying child is given what to empty and where"};
  TrashChildTask task;
  if (arguments[1] == kHome) {
    task.kind = TrashChildTask::Kind::home;
  } else if (arguments[1] == kMount) {
    task.kind = TrashChildTask::Kind::mount;
  } else {
    return WrongTrashChildArguments{"\"" + arguments[1] + "\" is neither the home trash nor a mount's"};
  }
  task.place = arguments[2];
  // Only a mount's task reads folders to skip, so extra arguments here are refused rather than
  // ignored.
  if (task.kind == TrashChildTask::Kind::home && arguments.size() > 3)
    return WrongTrashChildArguments{"the home trash is emptied with no trash folder to leave"};
  for (std::size_t i = 3; i < arguments.size(); ++i) {
    const auto folder = readIdentity(arguments[i]);
    if (!folder) return WrongTrashChildArguments{"\"" + arguments[i] + "\" is not a device and inode"};
    task.emptied.push_back(*folder);
  }
  return task;
}

std::optional<int> runAsTrashChildIfAsked(int argc, char** argv) {
  if (argc < 2 || argv[1] != kTrashChildOption) return std::nullopt;
  // The program's name is dropped, which puts the option at index 0, where the reading expects it.
  const auto read = readTrashChildArguments(std::vector<std::string>(argv + 1, argv + argc));
  if (const auto* wrong = std::get_if<WrongTrashChildArguments>(&read)) {
    printErrorLine("Vesk Launcher: " + wrong->problem + ".");
    return 2;
  }
  struct stat pipe {};
  if (::fstat(kTellTo, &pipe) != 0 || !S_ISFIFO(pipe.st_mode)) {
    printErrorLine("Vesk Launcher: a Trash-emptying child tells what it does through a pipe on descriptor 3.");
    return 2;
  }
  // A parent that has gone is not told any more; the emptying goes on to its end.
  ::signal(SIGPIPE, SIG_IGN);
  TrashChildTeller tell(kTellTo);
  // Said before any file system is looked at, because the parent counts a mount's silence from
  // this word.
  tell.started();
  empty(std::get<TrashChildTask>(read), tell);
  // Also 0 where something stayed: that is told through the pipe, not by the exit status.
  return 0;
}

}  // namespace vesk::xdg
