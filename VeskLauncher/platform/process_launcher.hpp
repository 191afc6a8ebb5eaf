#pragma once
// Starts system programs with an argument list, never through a shell. Main thread only;
// nothing blocks: a program that is waited for reports on the main thread later. The
// application uses QProcess (QtProcessLauncher); tests use RecordingProcessLauncher.
#include <functional>
#include <string>
#include <vector>

namespace vesk {

// What a program that was waited for left behind.
struct ProcessOutput {
  bool started = false;  // false when the program could not be run at all
  int exitCode = -1;
  std::string standardOutput;
  bool operator==(const ProcessOutput&) const = default;
};

class ProcessLauncher {
 public:
  virtual ~ProcessLauncher() = default;
  // Runs `program` (found through PATH unless it holds a "/") with `arguments` on its own;
  // a program that cannot be started is ignored.
  virtual void start(const std::string& program, const std::vector<std::string>& arguments) = 0;
  // Runs it and hands its exit and standard output to `done` once it has ended.
  virtual void run(const std::string& program, const std::vector<std::string>& arguments,
                   std::function<void(const ProcessOutput&)> done) = 0;
};

}  // namespace vesk
