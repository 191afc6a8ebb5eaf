// "VeskLauncher --toggle" with a copy running, as a key of the desktop's bound to it runs it:
// from the start of the process to the running copy's panel mapped on the X server. Real
// programs: a private Xvfb and session bus, the launcher started with a home of its own, then
// one --toggle per iteration (timed) and one that hides the panel again (not timed). Target:
// under 10 ms. VESK_LAUNCHER names another build of the program to time.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../tests/support/private_session_bus.hpp"
#include "../tests/support/temp_folder.hpp"
#include "../tests/support/xvfb.hpp"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

const char* launcherPath() {
  const char* chosen = std::getenv("VESK_LAUNCHER");
  return chosen && *chosen ? chosen : VESK_LAUNCHER_BINARY;
}

pid_t start(std::vector<std::string> arguments) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  return pid;
}

// The launcher running on a private X server with a home of its own, and a connection that
// sees every top-level window mapped and unmapped.
class RunningLauncher {
 public:
  RunningLauncher() {
    for (const char* variable :
         {"WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM", "DESKTOP_STARTUP_ID", "XDG_ACTIVATION_TOKEN"}) {
      ::unsetenv(variable);
    }
    const auto data = home_.path() / "data";
    std::filesystem::create_directories(data / "Vesk Launcher");
    ::chmod((data / "Vesk Launcher").c_str(), 0700);
    std::ofstream(data / "Vesk Launcher" / "settings.json") << R"({"hasCompletedOnboarding": true})";
    std::filesystem::create_directories(home_.path() / "system");
    std::filesystem::create_directories(home_.path() / "runtime");
    ::chmod((home_.path() / "runtime").c_str(), 0700);
    ::setenv("HOME", home_.path().c_str(), 1);
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home_.path() / "config").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (home_.path() / "cache").c_str(), 1);
    ::setenv("XDG_DATA_DIRS", (home_.path() / "system").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (home_.path() / "runtime").c_str(), 1);

    x_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x_)) return;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x_)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    std::free(xcb_request_check(x_, xcb_change_window_attributes_checked(x_, root, XCB_CW_EVENT_MASK, &mask)));
    // The first copy, asked to toggle, shows its panel: the first window it maps that is named
    // as the panel is.
    app_ = start({launcherPath(), "--toggle"});
    while (!panel_) {
      auto mapped = next(XCB_MAP_NOTIFY);
      if (!mapped) return;
      if (name(*mapped) == "Vesk Launcher") panel_ = mapped;
    }
    const std::uint32_t focusMask = XCB_EVENT_MASK_FOCUS_CHANGE;
    std::free(xcb_request_check(x_, xcb_change_window_attributes_checked(x_, *panel_, XCB_CW_EVENT_MASK, &focusMask)));
    if (!hasFocus() && !next(XCB_FOCUS_IN, *panel_)) return;
    toggle();  // hidden again
    if (!next(XCB_UNMAP_NOTIFY, *panel_)) panel_.reset();
  }
  ~RunningLauncher() {
    if (app_ > 0) {
      ::kill(app_, SIGTERM);
      int status;
      ::waitpid(app_, &status, 0);
    }
    if (x_) xcb_disconnect(x_);
  }

  bool ready() const { return panel_.has_value(); }

  // Runs "VeskLauncher --toggle" and returns once it has ended.
  static void toggle() {
    const pid_t asking = start({launcherPath(), "--toggle"});
    int status;
    ::waitpid(asking, &status, 0);
  }

  // The seconds from the start of "VeskLauncher --toggle" to the panel mapped; nothing when the
  // panel never showed.
  std::optional<double> timeToggleToShown() {
    const auto begun = Clock::now();
    const pid_t asking = start({launcherPath(), "--toggle"});
    const bool shown = next(XCB_MAP_NOTIFY, *panel_).has_value();
    const auto ended = Clock::now();
    int status;
    ::waitpid(asking, &status, 0);
    // Only a panel in front is hidden by the next --toggle: it has to hold the keyboard first.
    if (!shown || !next(XCB_FOCUS_IN, *panel_)) return std::nullopt;
    return std::chrono::duration<double>(ended - begun).count();
  }

  bool hasFocus() {
    std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> focus(
        xcb_get_input_focus_reply(x_, xcb_get_input_focus(x_), nullptr), &std::free);
    return focus && focus->focus == *panel_;
  }

  // Hides the panel again, as the next --toggle does.
  bool hide() {
    toggle();
    return next(XCB_UNMAP_NOTIFY, *panel_).has_value();
  }

 private:
  // The window of the next event of `type` (for `window` only, when given); nothing when the
  // server went away.
  std::optional<xcb_window_t> next(std::uint8_t type, std::optional<xcb_window_t> window = std::nullopt) {
    while (xcb_generic_event_t* event = xcb_wait_for_event(x_)) {
      std::optional<xcb_window_t> found;
      if ((event->response_type & 0x7f) == type) {
        // MapNotify and UnmapNotify keep the window at the same place; FocusIn names it as
        // its event.
        found = type == XCB_FOCUS_IN ? reinterpret_cast<xcb_focus_in_event_t*>(event)->event
                                     : reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
      }
      std::free(event);
      if (found && (!window || *found == *window)) return found;
    }
    return std::nullopt;
  }

  std::string name(xcb_window_t window) {
    auto cookie = xcb_get_property(x_, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(xcb_get_property_reply(x_, cookie, nullptr),
                                                                          &std::free);
    if (!reply) return {};
    return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                       static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
  }

  vesk::testing::Xvfb xvfb_;
  vesk::testing::TempFolder home_;
  xcb_connection_t* x_ = nullptr;
  pid_t app_ = -1;
  std::optional<xcb_window_t> panel_;
};

void BM_ToggleToPanelShown(benchmark::State& state) {
  RunningLauncher launcher;
  if (!launcher.ready()) {
    state.SkipWithError("The launcher did not show its panel on the private X server.");
    return;
  }
  for (auto _ : state) {
    auto seconds = launcher.timeToggleToShown();
    if (!seconds || !launcher.hide()) {
      state.SkipWithError("--toggle did not show and hide the running copy's panel.");
      return;
    }
    state.SetIterationTime(*seconds);
  }
}
BENCHMARK(BM_ToggleToPanelShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

int main(int argc, char** argv) {
  vesk::testing::runOnPrivateSessionBus(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
