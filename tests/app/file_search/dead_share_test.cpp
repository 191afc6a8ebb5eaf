// The tests' share where nothing below the root answers, mounted inside the searched home before
// the index starts, as a share whose server went away: files in the rest of the home are found,
// also those made later, the share is named once, and the index ends at once. Not a search
// folder itself, the share is never looked into; named as one, it is left once it does not answer.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "app/file_search/file_tree_fixture.hpp"
#include "platform/xdg/proc_mount_table.hpp"
#include "support/fuse_share.hpp"

namespace vesk::testing {
namespace {

using Clock = std::chrono::steady_clock;
using DeadShareInHome = FileTreeTest;

TEST_F(DeadShareInHome, TheRestOfTheHomeIsFoundAndKeptFreshAndTheShareNamedOnce) {
  struct Case {
    const char* name;
    std::string alsoSearched;  // a search folder besides the home, "" for none
    fileindex::LeftAside told;
  };
  const std::vector<Case> cases = {
      {"the home searched", "", fileindex::LeftAside::share},
      {"the share a search folder too", "share", fileindex::LeftAside::unanswered},
      {"a folder inside the share a search folder too", "share/Projects", fileindex::LeftAside::unanswered},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write("Documents/before start.txt");
    FuseShare share(path("share"), FuseShare::Kind::deadBelowRoot);
    if (share.failure()) GTEST_SKIP() << *share.failure();
    std::vector<std::pair<std::string, fileindex::LeftAside>> told;
    startIndex(8192, [&](fileindex::LiveFileIndex::Options& options) {
      options.crawl.mounts = std::make_shared<ProcMountTable>();
      options.leftAside = [&](const std::string& place, fileindex::LeftAside why) { told.emplace_back(place, why); };
    });
    SearchSettings searched = settings();
    if (!c.alsoSearched.empty()) searched.fileScopes.push_back(path(c.alsoSearched));

    EXPECT_EQ(titles(find("before", false, 40, &searched)), std::vector<std::string>{"before start.txt"});
    write("Documents/after start.txt");
    const auto asked = Clock::now();
    EXPECT_EQ(titles(find("after", false, 40, &searched)), std::vector<std::string>{"after start.txt"});
    // Found by the next search, as any change the index watches; a healthy search takes milliseconds.
    EXPECT_LT(Clock::now() - asked, std::chrono::seconds(5));
    find("start", false, 40, &searched);
    EXPECT_EQ(told, (std::vector<std::pair<std::string, fileindex::LeftAside>>{{path("share"), c.told}}));
    if (c.alsoSearched.empty()) {
      EXPECT_FALSE(share.awaitLine("stuck", std::chrono::milliseconds(200)));
    }

    searcher_.reset();
    search_.reset();
    const auto ending = Clock::now();
    index_.reset();
    EXPECT_LT(Clock::now() - ending, std::chrono::seconds(1));
  }
}

}  // namespace
}  // namespace vesk::testing
