/*
 * Runs real programs, mostly bash scripts, through execute and checks both the ScriptResult and
 * what a run leaves behind. Helpers supply the bash command line, time a piece of work, and count
 * this process's open descriptors and unreaped children. Tests that stop a script compare elapsed
 * time with bounds that allow for a two-second grace between SIGTERM and SIGKILL. Two tests put
 * this process's id into the lengths of their sleeps, to tell their own processes from others.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "support/process_table.hpp"
#include "support/temp_folder.hpp"
#include "workflows/child_process.hpp"

using namespace vesk;

namespace {

// Bash takes the argument after the script as $0, so "vesk" is the script's name and not its first
// parameter.
ScriptResult bash(const std::string& script, double timeout = 10, std::map<std::string, std::string> env = {},
                  std::optional<std::filesystem::path> folder = std::nullopt) {
  return execute("/bin/bash", {"-c", script, "vesk"}, env, folder, timeout);
}

double secondsOf(const std::function<void()>& work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The count includes "." and ".." and the descriptor opendir itself holds, so only the difference
// between two calls means anything.
int openDescriptors() {
  int count = 0;
  DIR* dir = ::opendir("/proc/self/fd");
  while (::readdir(dir) != nullptr) ++count;
  ::closedir(dir);
  return count;
}

// State Z is a process that has ended but hasn't been waited for; the parent check leaves out
// other programs' zombies.
int zombieChildren() {
  int zombies = 0;
  for (const auto& process : vesk::testing::processTable())
    if (process.state == "Z" && process.parent == ::getpid()) ++zombies;
  return zombies;
}

}  // namespace

TEST(ChildProcess, CollectsOutputAndExitStatus) {
  auto result = bash("printf 'out'; printf 'err' >&2; exit 3");
  EXPECT_EQ(result.stdout, "out");
  EXPECT_EQ(result.stderr, "err");
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_FALSE(result.timedOut);
}

// A failed launch comes back as exit code -1 with the reason in stderr, not as an exception. rfind
// with position 0 tests that the text starts with the prefix. A missing working folder is reported
// under the interpreter's path too.
TEST(ChildProcess, LaunchFailuresAreReportedInTheResult) {
  auto missing = execute("/no/such/interpreter", {}, {}, std::nullopt, 5);
  EXPECT_EQ(missing.exitCode, -1);
  EXPECT_EQ(missing.stderr.rfind("Could not run /no/such/interpreter: ", 0), 0u) << missing.stderr;
  EXPECT_TRUE(missing.stdout.empty());
  EXPECT_FALSE(missing.timedOut);

  auto badFolder = bash("pwd", 5, {}, std::filesystem::path("/no/such/folder"));
  EXPECT_EQ(badFolder.exitCode, -1);
  EXPECT_EQ(badFolder.stderr.rfind("Could not run /bin/bash: ", 0), 0u) << badFolder.stderr;
}

TEST(ChildProcess, EnvironmentSearchPathAndFolder) {
  vesk::testing::TempFolder folder;
  auto result = bash("printf '%s|%s|%s' \"$PATH\" \"$greeting\" \"$(pwd)\"", 5, {{"greeting", "hi"}}, folder.path());
  EXPECT_EQ(result.stdout, std::string(kScriptSearchPath) + "|hi|" + folder.path().string());
  auto replaced = bash("printf '%s' \"$PATH\"", 5, {{"PATH", "/custom/bin"}});
  EXPECT_EQ(replaced.stdout, "/custom/bin");
}

// With no arguments cat reads until its input ends. An input left open would hold it until the
// 10-second limit, which the bound of 8 catches.
TEST(ChildProcess, StandardInputIsAtEndOfFile) {
  double took = secondsOf([] { EXPECT_EQ(execute("/bin/cat", {}, {}, std::nullopt, 10).stdout, ""); });
  EXPECT_LT(took, 8);
}

// Octal 377 is the byte FF, which never occurs in UTF-8. The raw output keeps it, while stdoutText
// puts U+FFFD (EF BF BD) in its place. The literals are split because "\xFFb" would read b as
// another hex digit.
TEST(ChildProcess, InvalidUtf8KeepsItsBytes) {
  auto result = bash("printf 'a\\377b'");
  EXPECT_EQ(result.stdout,
            "a\xFF"
            "b");
  EXPECT_EQ(result.stdoutText(),
            "a\xEF\xBF\xBD"
            "b");
}

TEST(ChildProcess, TimeOutTerminatesTheScript) {
  ScriptResult result;
  double took = secondsOf([&] { result = bash("printf started; sleep 30", 2); });
  EXPECT_TRUE(result.timedOut);
  EXPECT_EQ(result.stdout, "started");
  // For a script ended by a signal, the exit code is the signal's number.
  EXPECT_EQ(result.exitCode, SIGTERM);
  EXPECT_LT(took, 5);

  // A limit of zero expires at once; it doesn't mean unlimited.
  auto immediate = bash("sleep 30", 0);
  EXPECT_TRUE(immediate.timedOut);
}

TEST(ChildProcess, ScriptIgnoringTerminationIsKilledAfterTheGrace) {
  ScriptResult result;
  // The background sleep inherits the ignored SIGTERM, so nothing ends before SIGKILL: 1 second of
  // limit plus 2 of grace gives about 3, inside the bounds of 2.5 and 6.
  double took = secondsOf([&] { result = bash("trap '' TERM; sleep 60 & wait; sleep 60", 1); });
  EXPECT_TRUE(result.timedOut);
  EXPECT_GE(took, 2.5);
  EXPECT_LT(took, 6) << "SIGKILL follows two seconds after SIGTERM";
}

// With process id 4321 the mark is 104321 and the first case sleeps for 104321.1 seconds. The
// digit after the point differs between sleeps, so one search for "sleep 104321" covers them all.
TEST(ChildProcess, NothingTheScriptStartedOutlivesIt) {
  // Each sleep's length is a marker of this test process, found in the process table.
  const std::string mark = "10" + std::to_string(::getpid() % 100000);
  struct Case {
    std::string what, script;
    double timeout;
    double atMost;  // seconds
  };
  const Case cases[] = {
      {"a background child", "printf done; (sleep " + mark + ".1; printf late) &", 30, 1.5},
      {"a child ignoring SIGTERM, killed after the grace", "(trap '' TERM; sleep " + mark + ".2) &", 30, 4.5},
      {"a new session", "setsid sleep " + mark + ".3 &", 30, 1.5},
      {"a new session with a child of its own", "setsid bash -c 'sleep " + mark + ".4 & wait' &", 30, 1.5},
      {"a grandchild whose parent ignores SIGTERM",
       "(trap '' TERM; setsid sleep " + mark + ".5 & sleep " + mark + ".6) & printf done", 30, 4.5},
      {"a new session left by a script that timed out", "setsid sleep " + mark + ".7 & sleep 60", 1, 2.5},
  };
  for (const Case& c : cases) {
    ScriptResult result;
    double took = secondsOf([&] { result = bash(c.script, c.timeout); });
    EXPECT_TRUE(vesk::testing::processesRunning("sleep " + mark).empty()) << c.what;
    EXPECT_LT(took, c.atMost) << c.what;
    // Only the last case has a limit under 30 seconds, so it alone must time out.
    EXPECT_EQ(result.timedOut, c.timeout < 30) << c.what;
    // "late" would appear if the sleep were killed but the subshell around it carried on.
    EXPECT_EQ(result.stdout.find("late"), std::string::npos) << c.what;
  }
  EXPECT_EQ(zombieChildren(), 0);
}

TEST(ChildProcess, TheScriptEndsWhenTheProgramRunningItEnds) {
  const std::string mark = "20" + std::to_string(::getpid() % 100000);
  const std::string script =
      "setsid sleep " + mark + ".1 & (trap '' TERM; sleep " + mark + ".2) & sleep " + mark + ".3";
  // The forked copy runs the script so that it can be killed without ending the test. SIGKILL
  // gives it no chance to clean up, so the sleeps must be stopped without its help.
  pid_t program = ::fork();
  if (program == 0) {
    execute("/bin/bash", {"-c", script}, {}, std::nullopt, 60);
    ::_exit(0);
  }
  auto running = [&] { return vesk::testing::processesRunning("sleep " + mark).size(); };
  // Waits up to about 10 seconds for all three sleeps; killing the program earlier could pass
  // without testing them.
  for (int i = 0; i < 1000 && running() < 3; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(running(), 3u);
  ::kill(program, SIGKILL);
  ::waitpid(program, nullptr, 0);
  for (int i = 0; i < 1000 && running() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(running(), 0u) << "SIGTERM for all, and SIGKILL after the grace for the one that ignores it";
}

TEST(ChildProcess, TheScriptInheritsOnlyItsThreeStreams) {
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);  // without close-on-exec, as a careless library leaves one
  auto result = bash("ls /proc/self/fd | sort -n | tr '\\n' ' '");
  ::close(pipeEnds[0]);
  ::close(pipeEnds[1]);
  EXPECT_EQ(result.stdout, "0 1 2 3 ") << "3 is the directory ls reads";
}

TEST(ChildProcess, OutputIsCutAtTheCapAndSaysSo) {
  // 20,000,000 bytes exceed the cap of 16,777,216 by 3,222,784. Exit code 0 shows that head could
  // still write the excess, so output past the cap is read and dropped, not blocked.
  auto result = bash("yes | head -c 20000000", 30);
  EXPECT_EQ(result.stdout.size(), 16u * 1024 * 1024);
  EXPECT_NE(result.stderr.find("The output was cut"), std::string::npos);
  EXPECT_EQ(result.exitCode, 0);
}

TEST(ChildProcess, ManyRunsLeaveNoDescriptorOrZombie) {
  // Over 200 runs even one descriptor leaked per run would show clearly.
  int before = openDescriptors();
  for (int i = 0; i < 200; ++i) ASSERT_EQ(execute("/bin/true", {}, {}, std::nullopt, 5).exitCode, 0);
  EXPECT_EQ(openDescriptors(), before);
  EXPECT_EQ(zombieChildren(), 0);
}

TEST(ChildProcess, ConcurrentRunsEachDeliverTheirOwnResult) {
  // Sized before the threads start, so each writes its own element and the vector never
  // reallocates under them.
  std::vector<ScriptResult> results(50);
  std::vector<std::thread> threads;
  for (int i = 0; i < 50; ++i)
    threads.emplace_back([&results, i] { results[i] = bash("sleep 0.1; printf %s " + std::to_string(i)); });
  for (auto& t : threads) t.join();
  for (int i = 0; i < 50; ++i) EXPECT_EQ(results[i].stdout, std::to_string(i));
}

TEST(ChildProcess, CancellingStopsTheWholeGroupAtOnceOrAfterTheGrace) {
  struct Case {
    const char* script;
    double atMost;  // seconds from the cancellation to the result
  };
  // A script that takes SIGTERM ends at once; one that ignores it (and its child, which
  // inherits that) is killed two seconds later.
  for (const Case& c : {Case{"sleep 60 & wait", 1.5}, Case{"trap '' TERM; sleep 60 & wait; sleep 60", 3.5}}) {
    Cancellation cancellation;
    ScriptResult result;
    std::thread runner([&] {
      result = execute("/bin/bash", {"-c", c.script}, {}, std::nullopt, 60, {}, &cancellation);
    });
    // Gives bash time to start and set its trap, so the cancellation meets a running script.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    double took = secondsOf([&] {
      cancellation.cancel();
      runner.join();
    });
    EXPECT_TRUE(result.cancelled) << c.script;
    EXPECT_FALSE(result.timedOut) << c.script;
    EXPECT_LT(took, c.atMost) << c.script;
  }
  EXPECT_EQ(zombieChildren(), 0);
}

TEST(ChildProcess, AnAlreadyCancelledRunStartsNothing) {
  vesk::testing::TempFolder folder;
  Cancellation cancellation;
  // Cancelling comes before the run, so the request must persist until execute looks at it. The
  // missing file shows that the script never ran.
  cancellation.cancel();
  auto result = execute("/bin/bash", {"-c", "touch ran"}, {}, folder.path(), 10, {}, &cancellation);
  EXPECT_TRUE(result.cancelled);
  EXPECT_FALSE(std::filesystem::exists(folder / "ran"));
}
