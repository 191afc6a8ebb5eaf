/*
 * Checks the two parts that let a workflow be tried out: an environment that notes each requested
 * action as a line of text, in the order of the calls, and a wrapper that has a runner's script
 * processes start in a folder of the dry run.
 */
#include <gtest/gtest.h>

#include "agents/dry_run_environment.hpp"
#include "agents/dry_run_script_runner.hpp"
#include "support/temp_folder.hpp"

using namespace vesk;

TEST(DryRunEnvironment, WritesDownEveryActionAndReadsPlaceholders) {
  DryRunEnvironment environment;
  environment.openURL("https://example.com/?q=a%20b");
  environment.openFile("/tmp/a b.txt", std::nullopt);
  environment.openFile("/tmp/notes.md", "org.gnome.TextEditor");
  // Only nullopt means that no app was chosen. An empty name is kept as given, so its line ends in
  // "with " and nothing more.
  environment.openFile("/tmp/empty", "");
  environment.revealInFinder("/home/me/Downloads");
  environment.copy("say \"hi\"", false);
  environment.copy("pasted", true);
  environment.notify("Done", "all \"fine\"");
  environment.showLargeType("BIG");
  // Still the placeholder, although copy() was called twice above: noted copies do not become the
  // clipboard.
  EXPECT_EQ(environment.clipboardText(), "\u2039clipboard\u203A");
  EXPECT_EQ(environment.selectedText(), "\u2039selected text\u203A");
  // Quotes inside a text are not escaped, as the lines for copy and notify show.
  EXPECT_EQ(environment.actionTexts(), (std::vector<std::string>{
                                           "Open URL https://example.com/?q=a%20b",
                                           "Open /tmp/a b.txt",
                                           "Open /tmp/notes.md with org.gnome.TextEditor",
                                           "Open /tmp/empty with ",
                                           "Show /home/me/Downloads in its folder",
                                           "Copy \"say \"hi\"\"",
                                           "Paste \"pasted\"",
                                           "Notification \"Done\": all \"fine\"",
                                           "Large Type \"BIG\"",
                                       }));
}

namespace {

// Gives back script and query joined by a bar, so the test can see that both arrive unchanged.
struct FixedScripts : ScriptRunning {
  ScriptResult run(ScriptLanguage, const std::string& script, const std::string& query,
                   const std::map<std::string, std::string>&, double) const override {
    return ScriptResult{script + "|" + query, "", 0, false};
  }
};

}  // namespace

TEST(ProcessScriptRunnerOverride, ProcessesStartInTheDryRunFolder) {
  vesk::testing::TempFolder own, dryRun;
  ProcessScriptRunner base(own.path());
  ProcessScriptRunnerOverride scripts(base, dryRun.path());
  // The script prints its folder, its first argument and vesk_query. Both of the latter must be
  // the query "q", so the runner's own value wins over the "not this" passed in.
  auto result = scripts.run(ScriptLanguage::bash, R"sh(printf '%s|%s|%s' "$(pwd)" "$1" "$vesk_query")sh", "q",
                            {{"vesk_query", "not this"}}, 10);
  EXPECT_EQ(result.stdout, dryRun.path().string() + "|q|q");

  // A runner that starts no process of its own is asked as it is.
  FixedScripts fixed;
  ProcessScriptRunnerOverride delegating(fixed, dryRun.path());
  EXPECT_EQ(delegating.run(ScriptLanguage::zsh, "script", "query", {}, 1).stdout, "script|query");
}
