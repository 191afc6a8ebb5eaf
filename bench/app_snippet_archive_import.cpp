// A 100,000-entry snippet export imported through the Snippets pane, as the Import button
// does it: while the pane's worker reads it, a 1 ms timer measures the longest time the main
// thread did not answer, and the progress the pane showed is counted, until the collection
// reaches the model. Then how long the pane takes to answer again with the collection shown
// (given up after two minutes). Goal: the main thread answers within 100 ms while importing.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include "../tests/support/temp_folder.hpp"
#include "../tests/support/zip_fixture.hpp"
#include "model/app_model.hpp"
#include "platform/testing/fake_folder_watcher.hpp"
#include "platform/testing/fake_icon_theme.hpp"
#include "platform/testing/fake_scheduler.hpp"
#include "platform/testing/fixed_input_trust.hpp"
#include "platform/testing/memory_app_catalog.hpp"
#include "platform/testing/recording_symbol_icons.hpp"
#include "platform/testing/scripted_confirmer.hpp"
#include "platform/testing/scripted_file_picker.hpp"
#include "settings/panes/snippets/collections_column.hpp"
#include "settings/panes/snippets/import_progress_view.hpp"
#include "settings/panes/snippets/snippets_pane.hpp"

namespace {

using namespace vesk;
using Clock = std::chrono::steady_clock;

constexpr int kEntries = 100'000;
constexpr double kGoalMilliseconds = 100;
constexpr std::chrono::seconds kPaneWait{120};

std::atomic<bool> answered = false;  // the pane answered: the wait for it is over

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);

  testing::TempFolder data;
  testing::TempFolder temporary;
  const auto exportFile = temporary / "Everything.alfredsnippets";
  {
    testing::ZipFixture zip(exportFile);
    for (int i = 0; i < kEntries; ++i) {
      const std::string key = "k" + std::to_string(i);
      zip.file(key + ".json", R"({"alfredsnippet":{"uid":")" + key + R"(","keyword":")" + key + R"(","name":"Entry )" +
                                  std::to_string(i) + R"(","snippet":"Text of entry )" + std::to_string(i) + R"("}})");
    }
  }

  testing::FakeScheduler scheduler;
  testing::FakeFolderWatcher watcher;
  testing::FixedInputTrust trust{true};
  AppModel model({data.path(), scheduler, watcher, trust});
  model.snippetCollections.set({});
  testing::ScriptedConfirmer confirmer;
  testing::MemoryAppCatalog catalog;
  testing::FakeIconTheme icons;
  testing::RecordingSymbolIcons symbols;
  testing::ScriptedFilePicker picker;
  picker.chosen = {exportFile};
  ExpansionTap tap{[] { return true; }, [](std::function<void()>) { return Subscription(); }};
  // The figures of the import are printed as the collection arrives in the model, before the
  // pane draws it (this subscription comes first); the pane may then take long to draw a very
  // large collection, and the wait for it is given up after kPaneWait.
  double longestGap = 0;
  double click = 0;
  std::set<int> percents;
  Clock::time_point started;
  std::optional<Clock::time_point> arrivedAt;
  Subscription arrival = model.snippetCollections.subscribe([&](const std::vector<SnippetCollection>& all) {
    if (all.empty() || arrivedAt) return;
    arrivedAt = Clock::now();
    std::printf("Imported %zu of %d entries in %.1f s; the click returned in %.1f ms\n", all.back().snippets.size(),
                kEntries, std::chrono::duration<double>(*arrivedAt - started).count(), click);
    std::printf("Longest main-thread gap while importing: %.1f ms (goal under %.0f ms): %s\n", longestGap,
                kGoalMilliseconds, longestGap < kGoalMilliseconds ? "met" : "NOT met");
    std::printf("Progress shown: %zu different percentages, from %d%% to %d%%\n", percents.size(),
                percents.empty() ? 0 : *percents.begin(), percents.empty() ? 0 : *percents.rbegin());
    std::fflush(stdout);
    std::thread([] {
      std::this_thread::sleep_for(kPaneWait);
      if (answered) return;
      std::printf("The pane did not answer within %lld s of the collection arriving\n",
                  static_cast<long long>(kPaneWait.count()));
      std::fflush(stdout);
      std::_Exit(1);
    }).detach();
  });
  SnippetsPane pane({model, tap, trust, confirmer, {catalog, icons, symbols, picker}, temporary.path()});
  pane.resize(1120, 740);
  pane.show();
  QApplication::processEvents();

  started = Clock::now();
  pane.importAlfredSnippets();
  click = millisecondsSince(started);

  // Every tick of a 1 ms timer until the collection has arrived and the pane answers again.
  auto lastTick = Clock::now();
  QEventLoop loop;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    const double gap = millisecondsSince(lastTick);
    lastTick = Clock::now();
    if (arrivedAt) return loop.quit();
    longestGap = std::max(longestGap, gap);
    percents.insert(pane.collections()->importProgress()->percent());
  });
  ticker.start(1);
  loop.exec();
  answered = true;
  std::printf("The pane answered %.1f ms after the collection arrived\n", millisecondsSince(*arrivedAt));
  return 0;
}
