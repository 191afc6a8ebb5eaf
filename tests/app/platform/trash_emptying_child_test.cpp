// The Trash-emptying child: what it is asked to empty, through its arguments, what it tells
// through its pipe, and a start that gives it no task or no pipe.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <string>
#include <vector>

#include "platform/xdg/trash_child_reports.hpp"
#include "platform/xdg/trash_emptying_child.hpp"

namespace vesk {
namespace {

using xdg::TrashChildTask;

TEST(TrashEmptyingChild, WhatItIsAskedToEmptyComesThroughItsArgumentsUnchanged) {
  // The largest device number shows that none of its bits are lost on the way through text.
  constexpr auto most = std::numeric_limits<dev_t>::max();
  // A leading dash, a line break and a space must all survive, since each place travels as one
  // argument of its own. The last task also carries the folders already emptied, as pairs of
  // device and inode.
  const TrashChildTask tasks[] = {
      {.kind = TrashChildTask::Kind::home, .place = "/home/ada/.local/share/Trash"},
      {.kind = TrashChildTask::Kind::home, .place = "-not an option\nnor two lines"},
      {.kind = TrashChildTask::Kind::mount, .place = "/media/ada/USB STICK"},
      {.kind = TrashChildTask::Kind::mount, .place = "/mnt/twice", .emptied = {{2049, 131074}, {most, 1}, {0, 0}}},
  };
  for (const TrashChildTask& task : tasks) {
    SCOPED_TRACE(task.place.string());
    const auto arguments = xdg::trashChildArguments(task);
    ASSERT_FALSE(arguments.empty());
    // The option has to come first: a start is taken for a child by its first argument alone.
    EXPECT_EQ(arguments[0], xdg::kTrashChildOption);
    const auto read = xdg::readTrashChildArguments(arguments);
    ASSERT_TRUE(std::holds_alternative<TrashChildTask>(read));
    EXPECT_EQ(std::get<TrashChildTask>(read), task);
  }
}

TEST(TrashEmptyingChild, ArgumentsThatSayNoTaskAreTurnedAwayWithTheReason) {
  const std::string option(xdg::kTrashChildOption);
  struct Case {
    std::vector<std::string> arguments;
    std::string problem;
  };
  // The arguments are the option, the kind, the place and, for a mount, any number of
  // "device:inode" pairs. The rows break these in turn: too few arguments, an unknown kind, a pair
  // given for the home trash, then malformed pairs. Both numbers must be there, unsigned and with
  // nothing after them, and one too large for 64 bits is refused rather than wrapped or cut down.
  const Case cases[] = {
      {{option}, "a Trash-emptying child is given what to empty and where"},
      {{option, "home"}, "a Trash-emptying child is given what to empty and where"},
      {{option, "disk", "/mnt"}, "\"disk\" is neither the home trash nor a mount's"},
      {{option, "home", "/t", "1:2"}, "the home trash is emptied with no trash folder to leave"},
      {{option, "mount", "/mnt", "12"}, "\"12\" is not a device and inode"},
      {{option, "mount", "/mnt", "1:"}, "\"1:\" is not a device and inode"},
      {{option, "mount", "/mnt", ":1"}, "\":1\" is not a device and inode"},
      {{option, "mount", "/mnt", "1:2x"}, "\"1:2x\" is not a device and inode"},
      {{option, "mount", "/mnt", "-1:2"}, "\"-1:2\" is not a device and inode"},
      {{option, "mount", "/mnt", "1:99999999999999999999999"},
       "\"1:99999999999999999999999\" is not a device and inode"},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& argument : c.arguments) shown += argument + " ";
    SCOPED_TRACE(shown);
    const auto read = xdg::readTrashChildArguments(c.arguments);
    ASSERT_TRUE(std::holds_alternative<xdg::WrongTrashChildArguments>(read));
    EXPECT_EQ(std::get<xdg::WrongTrashChildArguments>(read).problem, c.problem);
  }
}

TEST(TrashEmptyingChild, OnlyAStartThatBeginsWithItsOptionIsAChild) {
  // argv holds pointers to writable characters, so the strings are named variables that outlive
  // the vectors pointing into them.
  std::string program = "vesk", option(xdg::kTrashChildOption), home = "home", place = "/t";
  std::vector<char*> plain{program.data()};
  std::vector<char*> later{program.data(), home.data(), option.data(), home.data(), place.data()};
  EXPECT_EQ(xdg::runAsTrashChildIfAsked(static_cast<int>(plain.size()), plain.data()), std::nullopt);
  // The option is present but stands second, after "home". No value means the program goes on as a
  // normal start.
  EXPECT_EQ(xdg::runAsTrashChildIfAsked(static_cast<int>(later.size()), later.data()), std::nullopt);
}

// This test program started as a child, descriptor 3 open on `three`: its exit status, and what
// it said on standard error.
struct ChildEnd {
  // Stays -1 when the child could not be started or did not exit by itself, so a status of 2 can
  // come only from the child's own exit.
  int status = -1;
  std::string said;
};
ChildEnd startedAsChild(std::vector<std::string> arguments, const char* three) {
  // Takes the place of the program's name, which moves the option to argv[1], where a child start
  // is recognised.
  arguments.insert(arguments.begin(), "trash child");
  std::vector<char*> argv;
  // The pointers lead into the strings of `arguments`, which must not change from here until the
  // child is started.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  int errors[2];
  // Close-on-exec keeps the pipe's own two descriptors out of the child. The copy that dup2 puts
  // on standard error does not inherit the flag and stays open.
  if (::pipe2(errors, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
  ::posix_spawn_file_actions_addopen(&actions, 3, three, O_RDWR, 0);
  pid_t child = -1;
  // Starts this same test binary again. posix_spawn returns the error number itself, with 0 for
  // success, and does not report through errno.
  const int failed = ::posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  ::close(errors[1]);
  ChildEnd end;
  char buffer[512];
  // Reads until the end of the pipe, which comes when the child is gone, because the parent's
  // writing end was closed above. Reading comes before waiting, so a child with much to say cannot
  // block on a full pipe.
  for (ssize_t n; failed == 0 && (n = ::read(errors[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    end.said.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(errors[0]);
  int status = 0;
  if (failed == 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)) end.status = WEXITSTATUS(status);
  return end;
}

TEST(TrashEmptyingChild, AChildStartedWithoutATaskOrAPipeSaysSoAndEmptiesNothing) {
  const std::string option(xdg::kTrashChildOption);
  // Descriptor 3 is no pipe here either, yet the message is about the arguments: they are checked
  // first.
  const ChildEnd noTask = startedAsChild({option, "disk", "/mnt"}, "/dev/null");
  EXPECT_EQ(noTask.status, 2);
  EXPECT_EQ(noTask.said, "Vesk Launcher: \"disk\" is neither the home trash nor a mount's.\n");
  // /dev/null opens without trouble as descriptor 3, so an open descriptor is not enough: it has
  // to be a pipe.
  const ChildEnd noPipe = startedAsChild({option, "home", "/nowhere/Trash"}, "/dev/null");
  EXPECT_EQ(noPipe.status, 2);
  EXPECT_EQ(noPipe.said, "Vesk Launcher: a Trash-emptying child tells what it does through a pipe on descriptor 3.\n");
}

// What the child tells, read back however the pipe cuts it: a byte at a time, and all at once.
TEST(TrashChildReports, WhatAChildTellsIsHeardWholeHoweverThePipeCutsIt) {
  int ends[2];
  ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
  {
    // The teller's block ends before the writing end is closed, and all is written before anything
    // is read. That works because these few reports fit in the pipe's buffer.
    xdg::TrashChildTeller tell(ends[1]);
    tell.started();
    tell.answered();
    tell.answered();  // within the moment: not told again
    tell.found({2049, 131074});
    // The three problems differ in form: a path with a line break in it, one with its flag set,
    // and a bare count of 12 without path or reason. Each must come back equal to what was sent.
    tell.left({{"photos/a\nb.jpg", "Permission denied"},
               {"data", "Another file system is mounted there", true},
               {.unlisted = 12}});
  }
  ::close(ends[1]);
  std::string bytes;
  char buffer[256];
  // Ends at the end of the pipe, which is reached because the writing end is already closed.
  for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<std::size_t>(n));
  ::close(ends[0]);

  const std::vector<TrashProblem> problems{{"photos/a\nb.jpg", "Permission denied"},
                                           {"data", "Another file system is mounted there", true},
                                           {.unlisted = 12}};
  // Its start alone is no answer of a file system.
  xdg::TrashChildHeard justStarted;
  justStarted.take(bytes.substr(0, 1));
  EXPECT_TRUE(justStarted.started);
  EXPECT_FALSE(justStarted.answered);

  xdg::TrashChildHeard whole, bytewise;
  whole.take(bytes);
  // One byte at a time puts a cut at every possible place, inside numbers and paths too, so the
  // listener has to keep an unfinished report until the rest arrives.
  for (const char byte : bytes) bytewise.take(std::string_view(&byte, 1));
  for (const xdg::TrashChildHeard* heard : {&whole, &bytewise}) {
    EXPECT_TRUE(heard->started);
    EXPECT_TRUE(heard->answered);
    EXPECT_EQ(heard->folders, (std::vector<xdg::TrashFolderIdentity>{{2049, 131074}}));
    EXPECT_EQ(heard->problems, problems);
    // Nothing may be left over: a remainder would mean a report was not recognised as complete.
    EXPECT_EQ(heard->pending, "");
  }
  // Had the second answered() been sent, the third byte would be another "a" in place of the "f"
  // that begins the folder found.
  EXPECT_EQ(bytes.substr(0, 3), "saf") << "its start, then one word that the file system answered";
}

}  // namespace
}  // namespace vesk
