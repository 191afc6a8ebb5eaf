#pragma once
// Runs nothing: every command line is written down (program first, then the arguments), and
// a program that is waited for answers with the output a test gave for its command line
// (a program that could not be started when none was given), on the next advance of the
// fake clock, as a real process answers later.
#include <map>

#include "platform/process_launcher.hpp"
#include "platform/scheduler.hpp"

namespace vesk::testing {

class RecordingProcessLauncher final : public ProcessLauncher {
 public:
  using CommandLine = std::vector<std::string>;

  explicit RecordingProcessLauncher(Scheduler& scheduler) : scheduler_(scheduler) {}

  void start(const std::string& program, const std::vector<std::string>& arguments) override;
  void run(const std::string& program, const std::vector<std::string>& arguments,
           std::function<void(const ProcessOutput&)> done) override;

  std::vector<CommandLine> started;  // in order; waited-for programs too
  std::map<CommandLine, ProcessOutput> outputs;

 private:
  Scheduler& scheduler_;
};

}  // namespace vesk::testing
