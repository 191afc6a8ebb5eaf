#pragma once
// The most memory this process has had resident (VmHWM), and its reset, for benchmarks that
// report a peak for one piece of work. Any thread.
#include <fstream>
#include <string>

namespace vesk::bench {

// In MiB, since the start or the last reset.
inline double peakResidentMiB() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmHWM:") {
      double kib = 0;
      status >> kib;
      return kib / 1024;
    }
    status.ignore(1 << 20, '\n');
  }
  return 0;
}

// Starts the peak again from what is resident now.
inline void resetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

}  // namespace vesk::bench
