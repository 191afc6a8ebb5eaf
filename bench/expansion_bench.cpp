// Time per typed character of the expansion matcher with a thousand triggers and a full
// buffer, as the keyboard hook feeds it.
#include <benchmark/benchmark.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "content/expansion_matcher.hpp"
#include "foundation/text.hpp"

namespace {

using vesk::ExpansionMatcher;
using vesk::Snippet;
using vesk::SnippetCollection;

// A thousand snippets: keywords of 3 to 10 letters in collections with the prefix ";",
// or, with `sharedTail`, all ending in the same 8 characters so that every typed "!" is
// compared with every trigger far back into the buffer.
std::vector<SnippetCollection> collections(bool sharedTail) {
  std::mt19937 random(42);
  std::uniform_int_distribution<int> letter('a', 'z');
  std::uniform_int_distribution<int> length(3, 10);
  std::set<std::string> taken;
  std::vector<SnippetCollection> result(10);
  for (std::size_t c = 0; c < result.size(); ++c) {
    result[c].id = "collection-" + std::to_string(c);
    result[c].prefix = ";";
    result[c].excludedBundleIDs = {"org.keepassxc.KeePassXC.desktop"};
    for (int s = 0; s < 100; ++s) {
      Snippet snippet;
      do {
        snippet.keyword.clear();
        for (int k = length(random); k > 0; --k) snippet.keyword += static_cast<char>(letter(random));
      } while (!taken.insert(snippet.keyword).second);
      if (sharedTail) snippet.keyword += "-suffix!";
      snippet.content = "text";
      result[c].snippets.push_back(snippet);
    }
  }
  return result;
}

void feedTypedText(benchmark::State& state, bool sharedTail, bool wordBoundary, const std::string& typed) {
  auto triggers = ExpansionMatcher::triggers(collections(sharedTail));
  ExpansionMatcher matcher(triggers, wordBoundary);
  auto characters = vesk::text::characterTexts(typed);
  const std::optional<std::string> bundleID = "org.gnome.TextEditor.desktop";
  for (std::size_t i = 0; i < 2 * ExpansionMatcher::kBufferCapacity; ++i) {
    matcher.feed(characters[i % characters.size()], bundleID);  // fills the buffer
  }
  std::size_t next = 0;
  for (auto _ : state) {
    auto outcome = matcher.feed(characters[next], bundleID);
    benchmark::DoNotOptimize(outcome);
    if (++next == characters.size()) next = 0;
  }
  state.counters["triggers"] = static_cast<double>(triggers.size());
  state.SetItemsProcessed(state.iterations());
}

void BM_FeedProse(benchmark::State& state) {
  feedTypedText(state, false, state.range(0) != 0,
                "The quick brown fox jumps over the lazy dog; then it types ;sig and ;addr, "
                "pauses, and carries on writing a long sentence about nothing at all. ");
}
BENCHMARK(BM_FeedProse)->Arg(0)->Arg(1)->ArgName("wordBoundary");

void BM_FeedSharedTail(benchmark::State& state) {
  feedTypedText(state, true, state.range(0) != 0, "x;abc-suffix!y;qwerty-suffix!");
}
BENCHMARK(BM_FeedSharedTail)->Arg(0)->Arg(1)->ArgName("wordBoundary");

void BM_FeedNonLatin(benchmark::State& state) {
  feedTypedText(state, false, true, "Grüße aus Köln – 日本語のテキスト, emoji 👍🏽 and café ");
}
BENCHMARK(BM_FeedNonLatin);

}  // namespace
