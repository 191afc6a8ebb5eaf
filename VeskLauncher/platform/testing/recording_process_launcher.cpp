/*
 * Turns each start or run into a single vector that serves both as the log entry and as the key to
 * the scripted output.
 */
#include "platform/testing/recording_process_launcher.hpp"

namespace vesk::testing {
namespace {

RecordingProcessLauncher::CommandLine commandLine(const std::string& program,
                                                  const std::vector<std::string>& arguments) {
  RecordingProcessLauncher::CommandLine line{program};
  line.insert(line.end(), arguments.begin(), arguments.end());
  return line;
}

}  // namespace

void RecordingProcessLauncher::start(const std::string& program, const std::vector<std::string>& arguments) {
  started.push_back(commandLine(program, arguments));
}

void RecordingProcessLauncher::run(const std::string& program, const std::vector<std::string>& arguments,
                                   std::function<void(const ProcessOutput&)> done) {
  CommandLine line = commandLine(program, arguments);
  started.push_back(line);
  // The whole command line has to match: an output set for {"ls", "-a"} does not answer {"ls"}.
  auto found = outputs.find(line);
  ProcessOutput output = found == outputs.end() ? ProcessOutput{} : found->second;
  // The callback owns its copy of the output, so changing `outputs` after run() does not alter an
  // answer already scheduled.
  scheduler_.after(std::chrono::milliseconds(0), [done = std::move(done), output] { done(output); });
}

}  // namespace vesk::testing
