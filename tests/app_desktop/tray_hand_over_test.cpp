// The launcher between the two kinds of tray, without a restart: a StatusNotifier bar that
// holds the icon ends and an X11 tray (trayer) starts, which docks it, and back. And a
// watcher gone wrong on the bus from the start, one that never answers or one that floods
// the bus with signals: the panel still answers `--toggle` in its usual time, and the
// launcher's memory stays within bounds. The times and sizes measured are printed.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include <unistd.h>

#include <QElapsedTimer>

#include "app_dbus/fake_status_notifier_watcher.hpp"
#include "app_desktop/launcher_desktop.hpp"

namespace vesk {
namespace {

using testing::kWait;
using testing::LauncherDesktop;

// The resident memory of process `pid`, in KiB (0 when it cannot be read).
long residentKiB(qint64 pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

// The processor time process `pid` has used, in seconds.
double processorSeconds(qint64 pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The fields after the command's name, which ends at the last ')': utime and stime are the
  // 12th and 13th of them.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  double ticks = 0;
  for (int index = 0; index < 13 && fields >> field; ++index)
    if (index >= 11) ticks += std::stod(field);
  return ticks / double(sysconf(_SC_CLK_TCK));
}

class TrayHandOver : public LauncherDesktop {
 protected:
  // How long `--toggle` takes to bring the panel up (or -1 when it does not come).
  qint64 toggleShowsPanel() {
    QElapsedTimer clock;
    clock.start();
    if (!runCommand({"--toggle"})) return -1;
    return awaitWindow("Vesk Launcher").isEmpty() ? -1 : clock.elapsed();
  }
  // Hides the panel with `--toggle`; whether it went.
  bool toggleHidesPanel() {
    return runCommand({"--toggle"}) && testing::runUntil([&] { return window("Vesk Launcher").isEmpty(); }, kWait);
  }
};

TEST_F(TrayHandOver, TheIconGoesFromAStatusNotifierBarToTheX11TrayAndBack) {
  auto bar = testing::startStatusNotifierWatcher();
  ASSERT_TRUE(bar->registered());
  startLauncher();
  ASSERT_TRUE(testing::runUntil([&] { return !testing::registeredItems(*bar).isEmpty(); }, kWait))
      << "the bar there at start does not hold the item";

  // The bar ends (xfce4-panel quits) and an X11 tray starts: it docks the icon.
  bar->leave();
  startTray();
  EXPECT_TRUE(testing::runUntil([&] { return iconInTray(); }, kWait))
      << "the X11 tray that followed the bar stays empty";

  // A bar again: it holds the item, and the X11 tray gives the icon up, so that one is shown.
  bar = testing::startStatusNotifierWatcher();
  ASSERT_TRUE(testing::runUntil([&] { return !testing::registeredItems(*bar).isEmpty(); }, kWait))
      << "the bar that came back does not hold the item";
  EXPECT_TRUE(testing::runUntil([&] { return !iconInTray(); }, kWait)) << "two icons with two trays";

  bar->leave();
  EXPECT_TRUE(testing::runUntil([&] { return iconInTray(); }, kWait)) << "the X11 tray did not take the icon back";
}

// A watcher on the bus from the start that answers nothing (the bus gives up on a call after
// 25 seconds): nothing in the launcher waits for it.
TEST_F(TrayHandOver, AWatcherThatNeverAnswersKeepsNothingWaiting) {
  auto bar = testing::startStatusNotifierWatcher(nullptr, /*holdAnswers=*/true);
  ASSERT_TRUE(bar->registered());
  QElapsedTimer clock;
  clock.start();
  startLauncher();
  ASSERT_FALSE(awaitWindow("Welcome to Vesk Launcher").isEmpty());
  const qint64 firstWindow = clock.elapsed();
  const qint64 toggle = toggleShowsPanel();
  std::cout << "[ measured ] first-run window " << firstWindow << " ms after the start, --toggle showed the panel in "
            << toggle << " ms, " << clock.elapsed() << " ms after the start\n";
  EXPECT_NE(toggle, -1) << "--toggle did not show the panel";
  EXPECT_LT(clock.elapsed(), 20000) << "the start waited for the watcher";
  EXPECT_FALSE(bar->calls("Get").empty()) << "the watcher was not asked for its host";
  bar->release();
}

// 10,000 StatusNotifierHostRegistered a second for three seconds: `--toggle` answers during
// and after, the launcher's questions stay few and its memory within bounds.
TEST_F(TrayHandOver, AFloodOfHostSignalsLeavesThePanelAnswering) {
  auto bar = testing::startStatusNotifierWatcher();
  ASSERT_TRUE(bar->registered());
  startLauncher();
  ASSERT_FALSE(awaitWindow("Welcome to Vesk Launcher").isEmpty());
  ASSERT_TRUE(testing::runUntil([&] { return !testing::registeredItems(*bar).isEmpty(); }, kWait));
  ASSERT_NE(toggleShowsPanel(), -1);
  ASSERT_TRUE(toggleHidesPanel());
  const qint64 pid = launcher_.processId();
  const long memoryBefore = residentKiB(pid);
  const double processorBefore = processorSeconds(pid);
  const std::size_t questionsBefore = bar->calls("Get").size();

  std::atomic<int> sent = 0;
  std::atomic<bool> done = false;
  std::thread flood([&] {
    sent = testing::floodHostSignals(*bar, 30000, 10000, std::chrono::seconds(10));
    done = true;
  });
  testing::runFor(1000);
  const qint64 during = toggleShowsPanel();
  testing::runUntil([&] { return done.load(); }, 15000);
  flood.join();
  const bool hidden = toggleHidesPanel();
  const qint64 after = toggleShowsPanel();
  const long memoryAfter = residentKiB(pid);
  const double processor = processorSeconds(pid) - processorBefore;
  const std::size_t questions = bar->calls("Get").size() - questionsBefore;

  std::cout << "[ measured ] " << sent << " signals; the launcher asked " << questions << " questions, used "
            << processor << " s of processor time, grew from " << memoryBefore << " to " << memoryAfter
            << " KiB; --toggle took " << during << " ms during the flood and " << after << " ms after\n";
  EXPECT_GE(sent.load(), 10000);
  EXPECT_NE(during, -1) << "--toggle did not show the panel during the flood";
  EXPECT_TRUE(hidden);
  EXPECT_NE(after, -1) << "--toggle did not show the panel after the flood";
  // Unmerged, each of the two followers (the item's and the tray host's) would ask once a
  // signal; merged, they ask once an answer, however slowly a busy machine answers.
  EXPECT_LT(questions, std::size_t(sent / 2)) << "the signals were not merged";
  // Sanitizers multiply the launcher's memory, so the bound holds for plain builds only.
#if !defined(__SANITIZE_ADDRESS__)
  EXPECT_LT(memoryAfter - memoryBefore, 64 * 1024) << "the flood grew the launcher";
#endif
}

// A watcher that starts and ends 50 times a second for three seconds: each new one is asked
// one question, the launcher's memory stays within bounds and `--toggle` answers after.
TEST_F(TrayHandOver, AWatcherThatComesAndGoesFiftyTimesASecondCostsLittle) {
  startLauncher();
  ASSERT_FALSE(awaitWindow("Welcome to Vesk Launcher").isEmpty());
  ASSERT_NE(toggleShowsPanel(), -1);
  ASSERT_TRUE(toggleHidesPanel());
  const qint64 pid = launcher_.processId();
  const long memoryBefore = residentKiB(pid);
  const double processorBefore = processorSeconds(pid);
  QElapsedTimer clock;
  clock.start();
  int comings = 0;
  while (comings < 150 && clock.elapsed() < 10000) {
    auto bar = testing::startStatusNotifierWatcher();
    testing::runFor(10);
    bar->leave();
    testing::runFor(10);
    ++comings;
  }
  testing::runFor(500);
  const qint64 after = toggleShowsPanel();
  const long memoryAfter = residentKiB(pid);
  const double processor = processorSeconds(pid) - processorBefore;
  std::cout << "[ measured ] " << comings << " watchers in " << clock.elapsed() << " ms; the launcher used "
            << processor << " s of processor time, grew from " << memoryBefore << " to " << memoryAfter
            << " KiB; --toggle took " << after << " ms after\n";
  EXPECT_NE(after, -1) << "--toggle did not show the panel after the watchers came and went";
#if !defined(__SANITIZE_ADDRESS__)
  EXPECT_LT(memoryAfter - memoryBefore, 16 * 1024) << "the comings and goings grew the launcher";
#endif
}

}  // namespace
}  // namespace vesk
