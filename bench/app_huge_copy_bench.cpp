// Another program copies 200 MB of text while the clipboard monitor runs on a private Xvfb:
// the longest the main thread went without running its 10 ms timer while the text was
// fetched, the most memory held (peak resident memory, reset just before the poll) and how
// long the copy took to reach the history. Targets: gaps under 100 ms, a peak under 300 MB.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>

#include "../tests/support/temp_folder.hpp"
#include "../tests/support/xvfb.hpp"
#include "model/app_model.hpp"
#include "peak_resident.hpp"
#include "platform/qt/qt_clipboard.hpp"
#include "platform/testing/fake_active_application.hpp"
#include "platform/testing/fake_folder_watcher.hpp"
#include "platform/testing/fake_scheduler.hpp"
#include "platform/testing/fixed_input_trust.hpp"
#include "platform/testing/recording_notifications.hpp"
#include "services/clipboard_monitor.hpp"

namespace {

constexpr std::size_t kCopyBytes = 200u << 20;

using vesk::bench::peakResidentMiB;
using vesk::bench::resetPeakResident;

// Runs the event loop until `done` holds or a minute has passed.
bool spinUntil(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < 60'000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}

void BM_HugeCopyReachesTheHistoryWhileTheMainThreadRuns(benchmark::State& state) {
  vesk::testing::Xvfb server;
  qputenv("QT_QPA_PLATFORM", "xcb");
  static int argc = 1;
  static char name[] = "app_huge_copy_bench";
  static char* argv[] = {name, nullptr};
  QApplication application(argc, argv);

  vesk::testing::TempFolder folder;
  {
    std::ofstream out(folder / "copy.txt", std::ios::binary);
    std::string line(1023, 'x');
    line.push_back('\n');
    for (std::size_t written = 0; written < kCopyBytes; written += line.size()) out << line;
  }
  vesk::testing::FakeScheduler scheduler;
  vesk::testing::FakeFolderWatcher watcher;
  vesk::testing::FixedInputTrust trust;
  vesk::testing::FakeActiveApplicationTracker applications;
  vesk::AppModel model({folder.path(), scheduler, watcher, trust});
  vesk::QtClipboard clipboard;
  vesk::testing::RecordingNotifications notifications;
  vesk::ClipboardMonitor monitor({model, clipboard, applications, scheduler, notifications});
  monitor.start();

  for (auto _ : state) {
    auto before = clipboard.changeCount();
    QProcess::execute("xclip",
                      {"-selection", "clipboard", "-i", QString::fromStdString((folder / "copy.txt").string())});
    if (!spinUntil([&] { return clipboard.changeCount() != before; })) state.SkipWithError("the copy never arrived");

    resetPeakResident();
    double longestGap = 0;
    auto lastTick = std::chrono::steady_clock::now();
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
      auto now = std::chrono::steady_clock::now();
      longestGap = std::max(longestGap, std::chrono::duration<double, std::milli>(now - lastTick).count());
      lastTick = now;
    });
    ticker.start(10);
    auto start = std::chrono::steady_clock::now();
    scheduler.advance(std::chrono::milliseconds(0));  // the monitor looks at the change it was told of
    if (!spinUntil([&] { return !monitor.isBusy(); })) state.SkipWithError("the text never arrived");
    state.counters["seconds"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["longest_gap_ms"] = longestGap;
    state.counters["peak_MiB"] = peakResidentMiB();
    if (model.clipboardHistory->items.empty() ||
        model.clipboardHistory->items.front().text.size() != vesk::ClipboardMonitor::maxTextCharacters) {
      state.SkipWithError("the history does not hold the cut text");
    }
  }
}
BENCHMARK(BM_HugeCopyReachesTheHistoryWhileTheMainThreadRuns)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
