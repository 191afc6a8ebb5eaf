#pragma once
// System programs through QProcess: argument lists only, no shell. Programs that are waited
// for report through the main thread's event loop and are stopped when this object goes.
#include <QObject>

#include "platform/process_launcher.hpp"

namespace vesk {

class QtProcessLauncher final : public ProcessLauncher {
 public:
  void start(const std::string& program, const std::vector<std::string>& arguments) override;
  void run(const std::string& program, const std::vector<std::string>& arguments,
           std::function<void(const ProcessOutput&)> done) override;

 private:
  QObject children_;  // parent of the processes still running
};

}  // namespace vesk
