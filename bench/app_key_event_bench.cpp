// The main thread's handling of one typed key with 1,000 snippet triggers: decoding the raw
// key with xkbcommon (US layout, modifier state kept by the decoder), the expander's checks
// and one step of the expansion matcher. Target: under 0.1 ms per key.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "model/app_model.hpp"
#include "platform/testing/fake_active_application.hpp"
#include "platform/testing/fake_folder_watcher.hpp"
#include "platform/testing/fake_key_tap.hpp"
#include "platform/testing/fake_scheduler.hpp"
#include "platform/testing/fake_secure_fields.hpp"
#include "platform/testing/fixed_input_trust.hpp"
#include "platform/testing/memory_clipboard.hpp"
#include "platform/testing/recording_key_poster.hpp"
#include "platform/testing/recording_notifications.hpp"
#include "platform/x11/xkb_key_decoder.hpp"
#include "services/snippet_expander.hpp"
#include "ui/fill_in/fill_in_prompt.hpp"

namespace {

using namespace vesk;

// 1,000 triggers of three to eight letters after ";", none of which the typed text holds.
std::vector<SnippetCollection> thousandTriggers() {
  // The fixed seed gives the same triggers on each run with a given standard library, so timings
  // can be compared.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> letter('a', 'z');
  std::uniform_int_distribution<int> length(3, 8);
  SnippetCollection collection;
  // The semicolon belongs to the collection, so the keywords below hold letters only.
  collection.prefix = ";";
  for (int i = 0; i < 1000; ++i) {
    Snippet snippet;
    snippet.name = "Snippet " + std::to_string(i);
    // The length is drawn once, when the loop starts, and then counted down: a draw of 3 appends
    // three letters.
    for (int n = length(random); n > 0; --n) snippet.keyword.push_back(static_cast<char>(letter(random)));
    snippet.content = "Expanded {date} {clipboard}";
    collection.snippets.push_back(snippet);
  }
  return {collection};
}

// Everything is built before the timed loop, so one iteration is one key press and its release.
// The checks that the right path was measured stand outside the loop and add nothing to the time.
void BM_TypedKeyWithAThousandTriggers(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "vesk-bench-XXXXXX").string();
  // mkdtemp replaces the X's inside the buffer it is given, so the pattern has to be a writable
  // string.
  std::filesystem::path folder = ::mkdtemp(pattern.data());
  {
    testing::FakeScheduler scheduler;
    testing::FakeFolderWatcher watcher;
    testing::FixedInputTrust trust;
    AppModel model(AppModelServices{folder, scheduler, watcher, trust});
    // The triggers are in the model before the expander is built over it.
    model.snippetCollections.set(thousandTriggers());
    testing::FakeKeyTap tap;
    testing::FakeSecureFields secureFields;
    testing::RecordingKeyPoster keys;
    testing::MemoryClipboard clipboard;
    testing::FakeActiveApplicationTracker applications;
    applications.setActive(ActiveApplication{5, "org.gnome.TextEditor", "Text Editor", PasteTarget::ordinary});
    testing::RecordingNotifications notifications;
    TextInserter inserter(TextInserterServices{clipboard, keys, applications, scheduler, notifications});
    WindowFillInPrompter prompter;
    SnippetExpander expander(SnippetExpanderServices{model, tap, keys, clipboard, applications, trust, inserter,
                                                     scheduler, prompter, secureFields, notifications});
    // Without a tap the sent keys would reach no expander, and the loop would time little more
    // than the decoder.
    if (!tap.isInstalled()) state.SkipWithError("The expander installed no tap.");

    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    xkb_rule_names us{"evdev", "pc105", "us", "", ""};
    SharedKeymap keymap = adoptKeymap(xkb_keymap_new_from_names(context, &us, XKB_KEYMAP_COMPILE_NO_FLAGS));
    // The keymap holds its own reference to the context, so this one can be released here, even
    // when building the keymap failed.
    xkb_context_unref(context);
    if (!keymap) {
      state.SkipWithError("No XKB data to build a US keymap (xkb-data).");
      return;
    }
    XkbKeyDecoder decoder(keymap);
    // "the quick brown fox jumps" as X keycodes (evdev + 8).
    const std::vector<std::uint32_t> typed = {28, 43, 26, 65, 24, 30, 31, 54, 45, 65, 56, 27, 32,
                                              25, 57, 65, 41, 32, 53, 65, 44, 30, 58, 33, 39, 65};
    std::size_t next = 0;
    for (auto _ : state) {
      std::uint32_t keycode = typed[next];
      // After the last of the 26 codes, index 25, this wraps to 0. The text ends with a space, so
      // the repeats still read as separate words.
      next = (next + 1) % typed.size();
      // A press that decodes to no event is not sent, though its decoding still counts in the
      // time.
      if (auto event = decoder.key(keycode, true)) tap.send(*event);
      // The release goes to the decoder alone, which keeps its key state balanced before the next
      // press. Its result is dropped, but its cost is part of the measured time.
      decoder.key(keycode, false);
    }
    // Posted keys would mean that the expander typed something, which is far more work than one
    // matcher step.
    if (!keys.posted.empty()) state.SkipWithError("A trigger expanded; the benchmark measured the wrong path.");
  }
  // Placed after the inner block, so the model and its services are destroyed before their folder
  // is deleted.
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_TypedKeyWithAThousandTriggers)->Unit(benchmark::kMicrosecond);

}  // namespace
