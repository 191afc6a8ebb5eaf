// A 100,000-entry snippet export imported through the Snippets pane, as the Import button
// does it: while the pane's worker reads it, a 1 ms timer measures the longest time the main
// thread did not answer, and the progress the pane showed is counted. Applying the finished
// import is timed on its own. Goal: the main thread answers within 100 ms while the import runs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>
#include <string>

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
      zip.file(key + ".json", R"({"alfredsnippet":{"uid":")" + key + R"(","keyword":")" + key +
                                  R"(","name":"Entry )" + std::to_string(i) + R"(","snippet":"Text of entry )" +
                                  std::to_string(i) + R"("}})");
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
  SnippetsPane pane({model, tap, trust, confirmer, {catalog, icons, symbols, picker}, temporary.path()});
  pane.resize(1120, 740);
  pane.show();
  QApplication::processEvents();

  const auto started = Clock::now();
  pane.importAlfredSnippets();
  const double click = millisecondsSince(started);

  // Every tick of a 1 ms timer while the worker reads; the gap ending when the import has
  // been applied is the time the application took to apply it.
  double longestGap = 0;
  double applying = 0;
  std::set<int> percents;
  auto lastTick = Clock::now();
  QEventLoop loop;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    const double gap = millisecondsSince(lastTick);
    lastTick = Clock::now();
    if (!pane.importing()) {
      applying = gap;
      loop.quit();
      return;
    }
    longestGap = std::max(longestGap, gap);
    percents.insert(pane.collections()->importProgress()->percent());
  });
  ticker.start(1);
  loop.exec();
  const double total = millisecondsSince(started);

  const auto& collections = model.snippetCollections.get();
  const std::size_t imported = collections.empty() ? 0 : collections.back().snippets.size();
  std::printf("Imported %zu of %d entries in %.1f s; the click returned in %.1f ms\n", imported, kEntries, total / 1000,
              click);
  std::printf("Longest main-thread gap while importing: %.1f ms (goal under %.0f ms): %s\n", longestGap, kGoalMilliseconds,
              longestGap < kGoalMilliseconds ? "met" : "NOT met");
  std::printf("Progress shown: %zu different percentages, from %d%% to %d%%\n", percents.size(),
              percents.empty() ? 0 : *percents.begin(), percents.empty() ? 0 : *percents.rbegin());
  std::printf("Applying the finished import on the main thread: %.1f ms\n", applying);
  return imported == static_cast<std::size_t>(kEntries) ? 0 : 1;
}
