#pragma once
// A script filter's run for one keystroke: the script starts after a short pause (so quick
// typing runs only the last keystroke's script), on a thread of its own, and its items come
// back as lines for the table. The run keeps the generation of the keystroke it belongs to;
// a new run, cancel() or destruction ends the script's process group at once. Main thread
// only; the controller owns one and starts it for every keystroke that addresses a filter.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/weak_self.hpp"
#include "launcher/rows/list_row.hpp"
#include "model/app_model.hpp"
#include "platform/scheduler.hpp"
#include "workflows/script_filter_output.hpp"
#include "workflows/script_runner.hpp"
#include "workflows/workflow_entry.hpp"

namespace vesk {

// Makes the runner of one script-filter run, whose scripts start in `folder`.
using ScriptRunnerFactory = std::function<std::shared_ptr<const ScriptRunning>(const std::filesystem::path& folder)>;

// What a run asks the panel to show.
struct ScriptFilterLines {
  std::optional<std::vector<launcher::ListRow>> lines;  // nothing: the lines on screen stay
  bool keepSelection = false;
  std::optional<std::size_t> count;  // the number of items for the result count; nothing hides it
};

struct ScriptFilterRunServices {
  AppModel& model;
  Scheduler& scheduler;
  ScriptRunnerFactory runners;
  // The launcher's current keystroke: a run of another one shows nothing.
  std::function<std::uint64_t()> generation;
  // Whether the panel is on screen: a hidden panel's filter does not run again.
  std::function<bool()> isShown;
  // The lines the table shows, and a change to them.
  std::function<const std::vector<launcher::ListRow>&()> shownLines;
  std::function<void(ScriptFilterLines)> show;
};

class ScriptFilterRun final {
 public:
  static constexpr std::chrono::milliseconds kPause{90};
  static constexpr double kTimeout = 15;  // seconds

  explicit ScriptFilterRun(ScriptFilterRunServices services);
  ~ScriptFilterRun();
  ScriptFilterRun(const ScriptFilterRun&) = delete;
  ScriptFilterRun& operator=(const ScriptFilterRun&) = delete;

  // Runs the filter of `entry` with `argument` for the keystroke `generation`. Rows of an
  // earlier run of the same filter stay until new output comes; any other lines give way to
  // a "Running…" row at once.
  void start(const WorkflowEntry& entry, const std::string& argument, std::uint64_t generation);
  void cancel();
  // The variables of the last output shown; a performed item starts its workflow with them.
  const std::map<std::string, std::string>& outputVariables() const { return outputVariables_; }

 private:
  struct Task;

  bool isCurrent(const std::shared_ptr<Task>& task) const;
  void run(const std::shared_ptr<Task>& task);
  void finish(const std::shared_ptr<Task>& task, const ScriptFilterOutput& output);

  ScriptFilterRunServices services_;
  std::shared_ptr<Task> task_;
  std::map<std::string, std::string> outputVariables_;
  WeakSelf<ScriptFilterRun> self_{this};  // the script's thread and timers find the run gone through this
};

}  // namespace vesk
