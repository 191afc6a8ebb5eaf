#pragma once
// A Wayland session for one C++ test: a headless compositor with Xwayland and a private session
// bus, started by tests/support/wayland_session.sh (the end-to-end scripts' fixture) and held
// from construction to destruction. While it runs, WAYLAND_DISPLAY, DISPLAY (Xwayland),
// XDG_RUNTIME_DIR, DBUS_SESSION_BUS_ADDRESS, XDG_CURRENT_DESKTOP and XDG_SESSION_TYPE of the
// test process point into it; the destructor puts back what they were.
//
//   WaylandSession session(Compositor::sway);
//   if (session.skipped()) GTEST_SKIP() << session.skipReason();
//   session.call("vesk_wayland_window " + windowProgram);  // any function of the shell fixture
//
// The fixture's helpers are found in VESK_WAYLAND_HELPERS, or where the test program's
// definition VESK_WAYLAND_HELPERS says. The session's shell lives until the object ends (its standard input closes, so
// it also ends when the test process dies) and ends only what it started.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace vesk::testing {

enum class Compositor { sway, kwin, mutter, weston };

inline const char* compositorName(Compositor compositor) {
  switch (compositor) {
    case Compositor::sway: return "sway";
    case Compositor::kwin: return "kwin";
    case Compositor::mutter: return "mutter";
    case Compositor::weston: return "weston";
  }
  return "";
}

class WaylandSession {
 public:
  // What the session sets in the test's environment.
  static constexpr const char* kVariables[] = {
      "WAYLAND_DISPLAY",  "DISPLAY",  "XDG_RUNTIME_DIR", "DBUS_SESSION_BUS_ADDRESS", "XDG_CURRENT_DESKTOP",
      "XDG_SESSION_TYPE", "SWAYSOCK", "XAUTHORITY",      "KDE_FULL_SESSION",         "KDE_SESSION_VERSION"};

  explicit WaylandSession(Compositor compositor) : compositor_(compositor) {
    char logName[] = "/tmp/vesk-wayland-session-XXXXXX";
    const int log = ::mkstemp(logName);
    if (log < 0) throw std::runtime_error("Could not make a log for the Wayland session.");
    logPath_ = logName;
    int commands[2], answers[2];
    if (::pipe2(commands, O_CLOEXEC) != 0 || ::pipe2(answers, O_CLOEXEC) != 0)
      throw std::runtime_error("Could not make pipes for the Wayland session.");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, commands[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, answers[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, log, STDERR_FILENO);
    // The shell answers each command on its standard output ("ok" or "failed") and writes
    // everything else to the log; commands are the fixture's functions.
    static constexpr const char* kHolder = R"(. "$0" || exit 1
exec 4>&1 1>&2
vesk_wayland_session "$1" || exit 1
for variable in "${@:2}"; do [ -n "${!variable+x}" ] && printf '%s=%s\n' "$variable" "${!variable}" >&4; done
echo ready >&4
while IFS= read -r command; do
  if eval "$command"; then echo ok >&4; else echo failed >&4; fi
done)";
#ifdef VESK_WAYLAND_HELPERS
    ::setenv("VESK_WAYLAND_HELPERS", VESK_WAYLAND_HELPERS, 0);  // the program's own, where ctest sets none
#endif
    const char* sources = std::getenv("VESK_SOURCE_DIR");  // tests/CMakeLists.txt sets it for every test
    if (!sources) throw std::runtime_error("VESK_SOURCE_DIR does not name the source folder.");
    const std::string script = (std::filesystem::path(sources) / "tests/support/wayland_session.sh").string();
    std::vector<std::string> arguments{"bash", "-c", kHolder, script, compositorName(compositor)};
    for (const char* variable : kVariables) arguments.emplace_back(variable);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const int failed = ::posix_spawnp(&pid_, "bash", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(commands[0]);
    ::close(answers[1]);
    ::close(log);
    if (failed != 0) {
      ::close(commands[1]);
      ::close(answers[0]);
      throw std::runtime_error("Could not start bash for the Wayland session.");
    }
    commands_ = ::fdopen(commands[1], "w");
    answers_ = ::fdopen(answers[0], "r");
    std::string line;
    while (readLine(line) && line != "ready") {
      const auto equals = line.find('=');
      if (equals == std::string::npos) continue;
      const std::string name = line.substr(0, equals);
      const char* before = std::getenv(name.c_str());
      saved_.emplace_back(name, before ? std::optional<std::string>(before) : std::nullopt);
      ::setenv(name.c_str(), line.substr(equals + 1).c_str(), 1);
    }
    if (line == "ready") return;
    const int status = finish();
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) {
      skipReason_ = output();
      return;
    }
    throw std::runtime_error(std::string(compositorName(compositor)) + " did not start:\n" + output());
  }

  ~WaylandSession() {
    finish();
    for (auto& [name, value] : saved_) {
      if (value) ::setenv(name.c_str(), value->c_str(), 1);
      else ::unsetenv(name.c_str());
    }
    std::filesystem::remove(logPath_);
  }
  WaylandSession(const WaylandSession&) = delete;
  WaylandSession& operator=(const WaylandSession&) = delete;

  bool skipped() const { return !skipReason_.empty(); }
  const std::string& skipReason() const { return skipReason_; }
  Compositor compositor() const { return compositor_; }

  // Runs a line of shell in the session (tests/support/wayland_session.sh's functions, with its
  // $work and $compositor); returns whether it succeeded. Throws when the session has ended
  // (a fixture function that fails ends it), with what the session wrote.
  bool call(const std::string& command) {
    if (!commands_) throw std::runtime_error("The Wayland session is not running.");
    std::fprintf(commands_, "%s\n", command.c_str());
    std::fflush(commands_);
    std::string answer;
    if (!readLine(answer)) {
      finish();
      throw std::runtime_error("The Wayland session ended during '" + command + "':\n" + output());
    }
    return answer == "ok";
  }

  // What the session and the programs it started wrote so far.
  std::string output() const {
    std::ifstream file(logPath_);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

 private:
  bool readLine(std::string& line) {
    line.clear();
    int c;
    while ((c = std::fgetc(answers_)) != EOF && c != '\n') line.push_back(static_cast<char>(c));
    return c == '\n';
  }

  // Closes the session's input, which ends it, and waits for it; returns its status.
  int finish() {
    if (commands_) std::fclose(commands_);
    if (answers_) std::fclose(answers_);
    commands_ = answers_ = nullptr;
    int status = 0;
    if (pid_ > 0) ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
  }

  Compositor compositor_;
  pid_t pid_ = -1;
  std::FILE* commands_ = nullptr;
  std::FILE* answers_ = nullptr;
  std::string logPath_;
  std::string skipReason_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace vesk::testing
