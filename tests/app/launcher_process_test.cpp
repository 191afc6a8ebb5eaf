// The built VeskLauncher program, started and ended as a session would end it.
#include <sys/stat.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <sstream>

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include "app/request_socket.hpp"
#include "foundation/usual_data_folder.hpp"
#include "support/file_bytes.hpp"
#include "support/temp_folder.hpp"
#include "support/unusual_entries.hpp"

namespace vesk {
namespace {

// Whether the process has its own handler for `signal` yet.
bool catches(qint64 pid, int signal) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("SigCgt:", 0) != 0) continue;
    unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
    return (mask >> (signal - 1)) & 1ULL;
  }
  return false;
}

unsigned modeOf(const std::filesystem::path& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mode & 0777;
}

// Starts the built launcher on the data folder under `home`, offscreen and with no session
// bus: a launcher already running in the session must not take the request.
void start(QProcess& launcher, const testing::TempFolder& home) {
  auto environment = QProcessEnvironment::systemEnvironment();
  environment.insert("XDG_DATA_HOME", QString::fromStdString((home / "share").string()));
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  environment.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
  launcher.setProcessEnvironment(environment);
  launcher.start(VESK_LAUNCHER_BINARY, {});
}

// Sends `signal` once the launcher handles it, and waits for the end; false when it did not end.
bool endWith(QProcess& launcher, int signal) {
  for (int i = 0; i < 500 && !catches(launcher.processId(), signal); ++i) QThread::msleep(10);
  if (!catches(launcher.processId(), signal)) return false;
  ::kill(static_cast<pid_t>(launcher.processId()), signal);
  return launcher.waitForFinished(10'000);
}

TEST(LauncherProcess, TerminationWritesEveryStore) {
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
    testing::TempFolder home;
    QProcess launcher;
    start(launcher, home);
    ASSERT_TRUE(launcher.waitForStarted());
    ASSERT_TRUE(endWith(launcher, signal)) << signal;
    EXPECT_EQ(launcher.exitStatus(), QProcess::NormalExit) << signal;
    EXPECT_EQ(launcher.exitCode(), 0) << launcher.readAllStandardError().toStdString();

    auto data = home / "share" / "Vesk Launcher";
    EXPECT_EQ(modeOf(data), 0700u);
    for (const char* name : {"settings.json", "themes.json", "snippets.json", "workflows.json", "clipboard.json"}) {
      EXPECT_EQ(modeOf(data / name), 0600u) << name << " after signal " << signal;
    }
    EXPECT_FALSE(std::filesystem::exists(data / "knowledge.json")) << "nothing was learned";
  }
}

// Polls `holds` every 10 ms for at most `seconds`; false when it never held.
bool within(double seconds, const std::function<bool()>& holds) {
  QElapsedTimer clock;
  clock.start();
  while (!holds()) {
    if (clock.elapsed() > seconds * 1000) return false;
    QThread::msleep(10);
  }
  return true;
}

// Quit, asked either way, ends a copy whose end meets a worker that never ends (a thread
// blocked in a read nobody answers, preloaded into the real program) within five seconds,
// saying what was still running; the socket and the data folder are let go of before that
// end, so a start made meanwhile runs.
TEST(LauncherProcess, QuitEndsWithinSecondsWhateverAWorkerIsStuckIn) {
  const std::vector<std::pair<std::string, std::function<void(QProcess&, const QProcessEnvironment&)>>> ways{
      {"SIGTERM", [](QProcess& launcher, const QProcessEnvironment&) { ::kill(launcher.processId(), SIGTERM); }},
      {"--quit",
       [](QProcess&, const QProcessEnvironment& environment) {
         QProcess asking;
         asking.setProcessEnvironment(environment);
         asking.start(VESK_LAUNCHER_BINARY, {"--quit"});
         ASSERT_TRUE(asking.waitForFinished(10'000));
         EXPECT_EQ(asking.exitCode(), 0) << asking.readAllStandardError().toStdString();
       }},
  };
  for (const auto& [way, ask] : ways) {
    testing::TempFolder home;
    const auto runtime = home / "runtime";
    std::filesystem::create_directory(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_DATA_HOME", QString::fromStdString((home / "share").string()));
    environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.string()));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    const auto data = Paths::usualDataDirectoryFrom((home / "share").c_str(), "");
    const auto socket = *requestSocketPath(runtime.string(), data);
    const auto listening = [&socket] { return std::filesystem::exists(socket); };

    QProcess stuck;
    auto withWorker = environment;
    withWorker.insert("LD_PRELOAD", VESK_STUCK_WORKER);
    // A sanitizer build wants its run time first among the libraries; the worker replaces no
    // function of it, so the order does not matter here.
    const QString sanitizer = withWorker.value("ASAN_OPTIONS");
    withWorker.insert("ASAN_OPTIONS", (sanitizer.isEmpty() ? "" : sanitizer + ":") + "verify_asan_link_order=0");
    stuck.setProcessEnvironment(withWorker);
    stuck.start(VESK_LAUNCHER_BINARY, {});
    ASSERT_TRUE(within(30, [&] { return listening() && catches(stuck.processId(), SIGTERM); })) << way;

    QElapsedTimer sinceAsked;
    sinceAsked.start();
    ask(stuck, environment);
    ASSERT_TRUE(within(5, [&] { return !listening(); })) << way << ": the socket was kept";
    QProcess next;
    next.setProcessEnvironment(environment);
    next.start(VESK_LAUNCHER_BINARY, {});
    ASSERT_TRUE(next.waitForStarted()) << way;

    ASSERT_TRUE(stuck.waitForFinished(10'000)) << way;
    EXPECT_LT(sinceAsked.elapsed(), 5000) << way;
    EXPECT_EQ(stuck.exitStatus(), QProcess::NormalExit) << way;
    EXPECT_EQ(stuck.exitCode(), 0) << way;
    const std::string said = stuck.readAllStandardError().toStdString();
    EXPECT_NE(said.find("Vesk Launcher: quitting waited 3 seconds for work that did not end, so the launcher "
                        "ends without it (still running: "),
              std::string::npos)
        << way << ": " << said;
    EXPECT_NE(said.find("a thread \"stuck-worker\""), std::string::npos) << way << ": " << said;
    EXPECT_TRUE(std::filesystem::exists(data / "settings.json")) << way;

    // The start made while the first copy ended took the data folder, as it listens.
    ASSERT_TRUE(within(30, listening)) << way << ": " << next.readAllStandardError().toStdString();
    ASSERT_TRUE(endWith(next, SIGTERM)) << way;
    EXPECT_EQ(next.exitCode(), 0) << way;
    EXPECT_EQ(next.readAllStandardError().toStdString().find("quitting waited"), std::string::npos) << way;
  }
}

TEST(LauncherProcess, DataFilesItCannotUseAreSetAsideAndSaidWithoutHoldingTheStart) {
  testing::TempFolder home;
  auto data = home / "share" / "Vesk Launcher";
  std::filesystem::create_directories(data);
  testing::put(home / "outside.json", "[]");
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    unsigned type;  // of the copy
  } cases[] = {
      // Read at the start before the tray icon goes up, and again by the model.
      {"settings.json", testing::makeFifo, S_IFIFO},
      {"snippets.json", [](const auto& file) { testing::makeSparseFile(file, std::uintmax_t{1} << 30); }, S_IFREG},
      {"workflows.json", testing::makeFifo, S_IFIFO},
      {"clipboard.json", [&](const auto& file) { std::filesystem::create_symlink(home / "outside.json", file); },
       S_IFLNK},
  };
  for (const auto& c : cases) c.make(data / c.name);

  QProcess launcher;
  launcher.setReadChannel(QProcess::StandardError);
  start(launcher, home);
  ASSERT_TRUE(launcher.waitForStarted());
  std::string said;
  auto saidAll = [&] {
    for (const auto& c : cases) {
      std::string line = "It was set aside as \"" + (data / c.name).string() + ".corrupt\".\n";
      if (said.find(line) == std::string::npos) return false;
    }
    return true;
  };
  while (!saidAll() && launcher.waitForReadyRead(60'000)) said += launcher.readAllStandardError().toStdString();
  ASSERT_TRUE(saidAll()) << said;
  EXPECT_NE(said.find(": Could not read settings.json: it is a named pipe, not a file. It was set aside"),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("Could not read snippets.json: it is 1024 MiB, larger than the 256 MiB limit for this file."),
            std::string::npos)
      << said;

  ASSERT_TRUE(endWith(launcher, SIGTERM));
  EXPECT_EQ(launcher.exitCode(), 0);
  for (const auto& c : cases) {
    EXPECT_EQ(testing::entryType(data / (std::string(c.name) + ".corrupt")), c.type) << c.name;
    EXPECT_EQ(testing::entryType(data / c.name), unsigned{S_IFREG}) << c.name << " is written anew at quit";
    EXPECT_EQ(modeOf(data / c.name), 0600u) << c.name;
  }
  EXPECT_EQ(testing::contents(home / "outside.json"), "[]") << "nothing written through the link";
}

}  // namespace
}  // namespace vesk
