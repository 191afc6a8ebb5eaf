// The built VeskLauncher program, started and ended as a session would end it.
#include <sys/stat.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include "support/temp_folder.hpp"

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

TEST(LauncherProcess, TerminationWritesEveryStore) {
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
    testing::TempFolder home;
    QProcess launcher;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_DATA_HOME", QString::fromStdString((home / "share").string()));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    // No session bus: a launcher already running in the session must not take the request.
    environment.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    launcher.setProcessEnvironment(environment);
    launcher.start(VESK_LAUNCHER_BINARY, {});
    ASSERT_TRUE(launcher.waitForStarted());
    for (int i = 0; i < 500 && !catches(launcher.processId(), signal); ++i) QThread::msleep(10);
    ASSERT_TRUE(catches(launcher.processId(), signal));
    ::kill(static_cast<pid_t>(launcher.processId()), signal);
    ASSERT_TRUE(launcher.waitForFinished(10'000)) << signal;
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

}  // namespace
}  // namespace vesk
