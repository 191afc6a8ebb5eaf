/*
 * Starts real interpreters through ProcessScriptRunner and checks the output, error text, exit
 * status and time-out flag that come back. kLanguages gives each of five languages four scripts
 * with the same behaviour, so several tests loop over it and hold all five to one contract. The
 * interpreters must be installed for these tests to pass. The last argument of run is the time
 * limit in seconds. One constant runner, kRunner, serves most tests and is also used by many
 * threads at once.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

#include "support/temp_folder.hpp"
#include "workflows/child_process.hpp"
#include "workflows/script_runner.hpp"

using namespace vesk;

namespace {

// Being const, it can only be used through const methods. It is given no working folder; tests
// that need one build their own runner.
const ProcessScriptRunner kRunner;

struct LanguageCase {
  ScriptLanguage language;
  // Prints its first argument, $vesk_query and $greeting, separated by "|".
  std::string echoScript;
  // Prints how many arguments follow the script.
  std::string countScript;
  // Writes "bad" to standard error and exits with status 3.
  std::string failScript;
  // Prints "eof" when standard input is empty.
  std::string stdinScript;
};

// The shell scripts for standard input use the delimiter sh because they contain )" themselves,
// which would end a plain raw string after $(cat). In the Perl script local $/ removes the line
// separator, so that one read takes in the whole input.
const std::vector<LanguageCase> kLanguages = {
    {ScriptLanguage::zsh, R"(printf '%s|%s|%s' "$1" "$vesk_query" "$greeting")", R"(printf '%s' $#)",
     "print -n bad >&2; exit 3", R"sh([ -z "$(cat)" ] && printf eof)sh"},
    {ScriptLanguage::bash, R"(printf '%s|%s|%s' "$1" "$vesk_query" "$greeting")", R"(printf '%s' $#)",
     "printf bad >&2; exit 3", R"sh([ -z "$(cat)" ] && printf eof)sh"},
    {ScriptLanguage::python3,
     "import os, sys\nsys.stdout.write('|'.join([sys.argv[1], os.environ['vesk_query'], os.environ['greeting']]))",
     "import sys; sys.stdout.write(str(len(sys.argv) - 1))", "import sys; sys.stderr.write('bad'); sys.exit(3)",
     "import sys\nif sys.stdin.read() == '': sys.stdout.write('eof')"},
    {ScriptLanguage::ruby, "print [ARGV[0], ENV['vesk_query'], ENV['greeting']].join('|')", "print ARGV.length",
     "$stderr.print 'bad'; exit 3", "print 'eof' if $stdin.read.empty?"},
    {ScriptLanguage::perl, "print join('|', $ARGV[0], $ENV{vesk_query}, $ENV{greeting})", "print scalar(@ARGV)",
     "print STDERR 'bad'; exit 3", "local $/; my $in = <STDIN>; print 'eof' if !defined($in) || $in eq ''"},
};

std::string nameOf(ScriptLanguage language) { return std::string(rawValue(language)); }

// The steady clock does not jump when the system time is adjusted, so a measured span cannot come
// out negative or too long for that reason.
double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

TEST(ProcessScriptRunner, QueryArrivesAsArgumentAndInTheEnvironmentBesideTheVariables) {
  // Quotes, spaces and $HOME would all change if the query were pasted into a command line.
  // Getting it back unaltered shows that it travels as data.
  const std::string query = "it's \"two\" words $HOME";
  for (const auto& each : kLanguages) {
    SCOPED_TRACE(nameOf(each.language));
    auto result = kRunner.run(each.language, each.echoScript, query, {{"greeting", "hi there"}}, 10);
    EXPECT_EQ(result.stdout, query + "|" + query + "|hi there") << result.stderr;
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_FALSE(result.timedOut);

    // The query is passed even when empty: exactly one argument follows the script.
    auto counted = kRunner.run(each.language, each.countScript, "", {}, 10);
    EXPECT_EQ(counted.stdout, "1") << counted.stderr;
  }
}

TEST(ProcessScriptRunner, NonZeroExitKeepsOutputAndIsNoFailureOfTheRunner) {
  for (const auto& each : kLanguages) {
    SCOPED_TRACE(nameOf(each.language));
    auto result = kRunner.run(each.language, each.failScript, "q", {}, 10);
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(result.stderr, "bad");
    EXPECT_FALSE(result.timedOut);
  }
}

TEST(ProcessScriptRunner, StandardInputIsAtEndOfFile) {
  for (const auto& each : kLanguages) {
    SCOPED_TRACE(nameOf(each.language));
    auto start = std::chrono::steady_clock::now();
    auto result = kRunner.run(each.language, each.stdinScript, "q", {}, 10);
    EXPECT_EQ(result.stdout, "eof") << result.stderr;
    // If standard input stayed open, the script would wait in its read until the limit of 10
    // seconds. The bound of 5 tells a real end of file from such a wait.
    EXPECT_LT(secondsSince(start), 5.0);
  }
}

TEST(ProcessScriptRunner, QueryWinsOverAVariableOfItsNameAndPathCanBeReplaced) {
  auto result = kRunner.run(ScriptLanguage::bash, R"(printf '%s|%s' "$vesk_query" "$PATH")", "the query",
                            {{"vesk_query", "the variable"}}, 10);
  // Without a PATH among the variables the script sees kScriptSearchPath; the run below shows that
  // a given PATH replaces it entirely instead of being joined to it.
  EXPECT_EQ(result.stdout, std::string("the query|") + kScriptSearchPath);

  auto replaced = kRunner.run(ScriptLanguage::python3, "import os; print(os.environ['PATH'], end='')", "",
                              {{"PATH", "/opt/tools/bin"}}, 10);
  EXPECT_EQ(replaced.stdout, "/opt/tools/bin");
}

TEST(ProcessScriptRunner, RunsInItsWorkingFolder) {
  vesk::testing::TempFolder folder;
  ProcessScriptRunner inFolder(folder.path());
  auto result = inFolder.run(ScriptLanguage::zsh, "pwd", "", {}, 10);
  EXPECT_EQ(result.stdout, folder.path().string() + "\n");

  // A folder that does not exist prevents the start. This is reported in the result, with status
  // -1 and a message as error text, rather than by an exception.
  ProcessScriptRunner missingFolder(folder / "missing");
  auto failed = missingFolder.run(ScriptLanguage::zsh, "pwd", "", {}, 10);
  EXPECT_EQ(failed.exitCode, -1);
  // Only the beginning is compared, because the reason that follows is left open.
  EXPECT_TRUE(failed.stderr.starts_with("Could not run /bin/zsh: ")) << failed.stderr;
}

// The macOS-only languages start nothing and say why.
TEST(ProcessScriptRunner, MacOnlyLanguagesSayWhyTheyCannotRun) {
  const std::pair<ScriptLanguage, const char*> languages[] = {{ScriptLanguage::appleScript, "AppleScript"},
                                                              {ScriptLanguage::javaScript, "JavaScript (JXA)"}};
  for (const auto& [language, name] : languages) {
    SCOPED_TRACE(nameOf(language));
    auto result = kRunner.run(language, "return 1", "q", {}, 10);
    // The status is the same -1 as for a process that could not be started, and timedOut stays
    // false, so the error text is what tells these cases apart.
    EXPECT_EQ(result.exitCode, -1);
    EXPECT_EQ(result.stderr, std::string(name) +
                                 " scripts run only on macOS, so this script cannot run here. "
                                 "Choose another language and rewrite it.");
    EXPECT_TRUE(result.stdout.empty());
    EXPECT_FALSE(result.timedOut);
  }
}

TEST(ProcessScriptRunner, ScriptIgnoringTerminationStillEndsSoonAfterTheTimeOut) {
  auto start = std::chrono::steady_clock::now();
  // The trap makes bash ignore SIGTERM, and sleep inherits that, so a polite request ends neither
  // of them and a stronger step must follow. The word printed before the sleep must survive the
  // forced end.
  auto result = kRunner.run(ScriptLanguage::bash, "trap '' TERM; printf before; sleep 60", "", {}, 1);
  double elapsed = secondsSince(start);
  EXPECT_TRUE(result.timedOut);
  EXPECT_EQ(result.stdout, "before");
  // The lower bound shows that the script really got its full second. The upper one leaves 3.5
  // seconds for ending it, far below the 60 it would sleep.
  EXPECT_GE(elapsed, 1.0);
  EXPECT_LT(elapsed, 4.5);
}

TEST(ProcessScriptRunner, FiftyConcurrentRunsEachDeliverTheirOwnResultOnce) {
  constexpr int kRuns = 50;
  // Both vectors get their full size before a thread starts, and each thread writes only its own
  // element, so no lock is needed and no element moves.
  std::vector<ScriptResult> results(kRuns);
  std::vector<int> deliveries(kRuns, 0);
  std::vector<std::thread> threads;
  for (int i = 0; i < kRuns; ++i) {
    threads.emplace_back([i, &results, &deliveries] {
      // Runs take the languages in turn: with five of them, run 7 uses index 2, which is Python.
      ScriptLanguage language = kLanguages[i % kLanguages.size()].language;
      results[i] = kRunner.run(language, kLanguages[i % kLanguages.size()].echoScript, std::to_string(i),
                               {{"greeting", "run"}}, 20);
      ++deliveries[i];
    });
  }
  // Joining all threads first makes their writes visible here; results must not be read earlier.
  for (auto& thread : threads) thread.join();
  for (int i = 0; i < kRuns; ++i) {
    std::string q = std::to_string(i);
    EXPECT_EQ(deliveries[i], 1);
    // The number of the run comes back twice, as argument and from the environment, so output or
    // variables mixed up between two runs would show.
    EXPECT_EQ(results[i].stdout, q + "|" + q + "|run") << "run " << i << ": " << results[i].stderr;
  }
}
