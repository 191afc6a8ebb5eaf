#include "app/end_deadline.hpp"

#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>
#include <vector>

namespace vesk {

namespace {

// The first line of a file under /proc; empty when it cannot be read.
std::string firstLine(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

// "3 seconds", "0.5 seconds".
std::string secondsIn(std::chrono::milliseconds span) {
  const auto whole = span.count() / 1000;
  const auto tenths = span.count() % 1000 / 100;
  return std::to_string(whole) + (tenths != 0 ? "." + std::to_string(tenths) : "") +
         (span == std::chrono::seconds(1) ? " second" : " seconds");
}

}  // namespace

std::string workStillRunning() {
  const std::string self = std::to_string(::gettid());
  const std::string process = std::to_string(::getpid());
  std::string mainThread;
  std::map<std::string, std::size_t> threads;  // by description, in a stable order
  std::vector<std::string> children;
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
    for (std::istringstream pids(firstLine(task.path() / "children")); !pids.eof();) {
      std::string pid;
      pids >> pid;
      if (!pid.empty()) children.push_back(firstLine("/proc/" + pid + "/comm") + " (process " + pid + ")");
    }
    if (task.path().filename() == self) continue;
    const bool isMain = task.path().filename() == process;
    std::string description = isMain ? "the main thread" : "\"" + firstLine(task.path() / "comm") + "\"";
    // The kernel names the function a sleeping thread waits in, unless it hides its addresses.
    const std::string waitsIn = firstLine(task.path() / "wchan");
    if (!waitsIn.empty() && waitsIn != "0") description += " waiting in " + waitsIn;
    if (isMain) {
      mainThread = description;
    } else {
      ++threads[description];
    }
  }
  std::string words;
  for (const auto& [description, count] : threads) {
    words +=
        (words.empty() ? "" : ", ") + (count == 1 ? "a thread " : std::to_string(count) + " threads ") + description;
  }
  if (!mainThread.empty()) words += (words.empty() ? "" : ", ") + mainThread;
  for (const std::string& child : children) words += (words.empty() ? "the program " : ", the program ") + child;
  return words;
}

void boundTheEnd(std::chrono::milliseconds bound, int status) {
  std::thread([bound, status] {
    std::this_thread::sleep_for(bound);
    std::string line = "Vesk Launcher: quitting waited " + secondsIn(bound) +
                       " for work that did not end, so the launcher ends without it";
    const std::string running = workStillRunning();
    line += running.empty() ? ".\n" : " (still running: " + running + ").\n";
    // Straight to the descriptor, past stdio's lock, which a stuck thread may hold; and no
    // flush of other streams, which may be waiting on a reader that is gone.
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
    ::_exit(status);
  }).detach();
}

}  // namespace vesk
