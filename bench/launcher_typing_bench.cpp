// The whole launcher's typing latency: from a keystroke in the search field to its rows in
// the result table (the engine's answer, the lines, the selection, the detail pane, the
// footer, and starting the file search), for a series of typed words, on the catalogs of
// launcher_bench.cpp and a live file index over 100,000 files on tmpfs. Between keystrokes
// the event loop runs, so file results arrive and are merged as while typing. The targets, on
// a quiet machine, are p50 under 0.5 ms and p99 under 1.5 ms (p99 under 3 ms while a build
// keeps every core busy); p50 and p99 are printed in microseconds beside them, and a run
// that timed no keystroke meets nothing.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>

#include "desktop_catalogs.hpp"
#include "launcher/controller/launcher_controller.hpp"
#include "launcher/views/search_field.hpp"
#include "platform/file_index/indexed_file_search.hpp"
#include "platform/file_index/live_file_index.hpp"
#include "platform/qt/qt_scheduler.hpp"
#include "platform/testing/fake_active_application.hpp"
#include "platform/testing/fake_file_types.hpp"
#include "platform/testing/fake_folder_watcher.hpp"
#include "platform/testing/fake_hot_key_grabber.hpp"
#include "platform/testing/fake_icon_theme.hpp"
#include "platform/testing/fake_key_tap.hpp"
#include "platform/testing/fixed_color_scheme.hpp"
#include "platform/testing/fixed_input_trust.hpp"
#include "platform/testing/memory_clipboard.hpp"
#include "platform/testing/recording_key_poster.hpp"
#include "platform/testing/recording_notifications.hpp"
#include "platform/testing/recording_process_launcher.hpp"
#include "platform/testing/recording_workspace.hpp"
#include "platform/testing/scripted_alerts.hpp"
#include "services/hot_key_center.hpp"
#include "synthetic_file_tree.hpp"

namespace {

using namespace vesk;
namespace fs = std::filesystem;

constexpr int kFiles = 100'000;
constexpr double kTargetP50Micros = 500;
constexpr double kTargetP99Micros = 1500;

void spin(int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The launcher as the application builds it, over doubles for everything outside the
// process but the file index, which is the real one.
struct Launcher {
  Launcher()
      : root(fs::path(fs::exists("/dev/shm") ? "/dev/shm" : "/tmp") / ("vesk-typing-bench-" + std::to_string(::getpid()))),
        model(AppModelServices{root / "data", scheduler, watcher, trust}),
        files(scheduler, indexOptions()),
        search(files),
        positions(QString::fromStdString((root / "launcher.conf").string()), QSettings::IniFormat) {
    fs::create_directories(root / "tree");
    bench::makeSyntheticTree((root / "tree").string(), kFiles);
    AppSettings settings = model.settings.get();
    settings.search.fileScopes = {(root / "tree").string()};
    model.settings.set(settings);
    bench::fillDesktop(model.engine(), model.knowledge());
    executor = std::make_unique<WorkflowExecutor>(WorkflowExecutorServices{
        model, hotKeys, DesktopWorkflowServices{workspace, clipboard, inserter, notifications, largeType}});
    expander = std::make_unique<SnippetExpander>(
        SnippetExpanderServices{model, tap, keys, clipboard, applications, trust, inserter, scheduler});
    controller = std::make_unique<LauncherController>(LauncherControllerServices{
        model, *executor, *expander, [] {}, scheduler, search, clipboard, keys, applications, workspace, processes, alerts,
        icons, fileTypes, colorScheme, positions, root / "thumbnails"});
    controller->show();
  }
  ~Launcher() {
    controller.reset();
    expander.reset();
    executor.reset();
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  static fileindex::LiveFileIndex::Options indexOptions() {
    fileindex::LiveFileIndex::Options options;
    options.crawl.recentListPath = "/nonexistent/recently-used.xbel";
    return options;
  }

  void type(const std::string& text) {
    SearchField& field = controller->searchField();
    field.setText(QString::fromStdString(text));
    emit field.textEdited(field.text());
  }
  bool showsFiles() const {
    for (const auto& line : controller->listRows())
      if (const auto* row = line.asItem(); row && row->result.item.kind == ItemKind::file) return true;
    return false;
  }

  fs::path root;
  QtScheduler scheduler;
  testing::FakeFolderWatcher watcher;
  testing::FixedInputTrust trust;
  AppModel model;
  fileindex::LiveFileIndex files;
  fileindex::IndexedFileSearch search;
  QSettings positions;
  testing::MemoryClipboard clipboard;
  testing::RecordingKeyPoster keys;
  testing::FakeActiveApplicationTracker applications;
  testing::RecordingWorkspace workspace;
  testing::RecordingProcessLauncher processes{scheduler};
  testing::ScriptedAlerts alerts;
  testing::FakeFileTypes fileTypes;
  testing::FakeIconTheme iconTheme;
  IconProvider icons{fileTypes, iconTheme};
  testing::FixedColorScheme colorScheme;
  testing::FakeHotKeyGrabber grabber;
  HotKeyCenter hotKeys{grabber, scheduler};
  testing::FakeKeyTap tap;
  TextInserter inserter{TextInserterServices{clipboard, keys, applications, scheduler}};
  testing::RecordingNotifications notifications;
  LargeTypeWindow largeType;
  std::unique_ptr<WorkflowExecutor> executor;
  std::unique_ptr<SnippetExpander> expander;
  std::unique_ptr<LauncherController> controller;
};

bool filesAnswered = false;
Launcher* shared = nullptr;  // made by the first benchmark that types

Launcher& sharedLauncher() {
  if (shared == nullptr) shared = [] {
    auto* made = new Launcher();
    // The first file search builds the index over the tree; typing is timed once it answers.
    made->type("report");
    QElapsedTimer clock;
    clock.start();
    while (!made->showsFiles() && clock.elapsed() < 60'000) spin(20);
    filesAnswered = made->showsFiles();
    if (!filesAnswered) std::fprintf(stderr, "launcher_typing_bench: the file index never answered\n");
    made->type("");
    return made;
  }();
  return *shared;
}

double worstP50 = 0;
double worstP99 = 0;
std::size_t timedKeystrokes = 0;

void BM_TypingSeries(benchmark::State& state) {
  static const std::vector<std::string> kWords = {"visual studio", "report quarterly", "terminal", "calendar notes",
                                                  "2+2", "budget 2024"};
  Launcher& shown = sharedLauncher();
  std::vector<double> micros;
  for (auto _ : state) {
    for (const std::string& word : kWords) {
      for (std::size_t length = 1; length <= word.size(); ++length) {
        const std::string typed = word.substr(0, length);
        const auto start = std::chrono::steady_clock::now();
        shown.type(typed);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        spin(2);  // the event loop between keystrokes: file results, painting
        state.ResumeTiming();
      }
      shown.type("");
    }
  }
  if (micros.empty()) {
    state.SkipWithError("no keystroke was timed");
    return;
  }
  std::sort(micros.begin(), micros.end());
  auto percentile = [&](double p) { return micros[static_cast<std::size_t>(p * (micros.size() - 1))]; };
  state.counters["p50_us"] = percentile(0.50);
  state.counters["p99_us"] = percentile(0.99);
  state.counters["keystrokes"] = static_cast<double>(micros.size());
  worstP50 = std::max(worstP50, percentile(0.50));
  worstP99 = std::max(worstP99, percentile(0.99));
  timedKeystrokes += micros.size();
}
BENCHMARK(BM_TypingSeries)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (timedKeystrokes == 0 || !filesAnswered) {
    std::printf("Typing latency, keystroke to rows: %s, so no target is met\n",
                timedKeystrokes == 0 ? "no keystroke was timed" : "the file index never answered");
  } else {
    std::printf("Typing latency, keystroke to rows, over %zu keystrokes: p50 %.0f us (target under %.0f us), p99 %.0f us "
                "(target under %.0f us): %s\n",
                timedKeystrokes, worstP50, kTargetP50Micros, worstP99, kTargetP99Micros,
                worstP50 < kTargetP50Micros && worstP99 < kTargetP99Micros ? "met" : "NOT met");
  }
  delete shared;
  return 0;
}
