// What the bounded end says was still running: the threads by name and what they wait in,
// and the child processes by name and id.
#include "app/end_deadline.hpp"

#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "support/event_loop.hpp"

extern char** environ;

namespace vesk {
namespace {

TEST(EndDeadline, SaysWhichThreadsAndProgramsStillRun) {
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  std::thread reader([end = pipeEnds[0]] {
    char byte = 0;
    [[maybe_unused]] const ssize_t got = ::read(end, &byte, 1);
  });
  ::pthread_setname_np(reader.native_handle(), "stuck-reader");
  pid_t child = 0;
  char sleepName[] = "sleep";
  char longAwhile[] = "1000";
  char* arguments[] = {sleepName, longAwhile, nullptr};
  ASSERT_EQ(::posix_spawnp(&child, "sleep", nullptr, nullptr, arguments, environ), 0);

  const std::string program = "the program sleep (process " + std::to_string(child) + ")";
  std::string said;
  // The reader is named, and the child has become sleep, a moment after they start.
  EXPECT_TRUE(testing::runUntil(
      [&] {
        said = workStillRunning();
        return said.find("a thread \"stuck-reader\" waiting in ") != std::string::npos &&
               said.find(program) != std::string::npos;
      },
      10'000))
      << said;
  // The calling thread does not count itself.
  EXPECT_EQ(said.find("the main thread"), std::string::npos) << said;

  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ASSERT_EQ(::write(pipeEnds[1], "x", 1), 1);
  reader.join();
  ::close(pipeEnds[0]);
  ::close(pipeEnds[1]);
  // The kernel wakes a joiner as the thread lets go of its memory, a moment before the
  // thread leaves /proc; a joined thread is gone from the list once it has left.
  EXPECT_TRUE(testing::runUntil(
      [&] {
        said = workStillRunning();
        return said.find("stuck-reader") == std::string::npos;
      },
      10'000))
      << said;
}

}  // namespace
}  // namespace vesk
