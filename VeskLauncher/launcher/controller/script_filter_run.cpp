// The script starts on a thread of its own; cancellation, the keystroke's generation and the
// panel's visibility are checked after every wait.
#include "launcher/controller/script_filter_run.hpp"

#include <algorithm>
#include <thread>

#include <QCoreApplication>
#include <QMetaObject>

#include "launcher/controller/script_filter_rows.hpp"

namespace vesk {

using launcher::ListRow;
using launcher::Row;

struct ScriptFilterRun::Task {
  std::uint64_t generation = 0;
  WorkflowEntry entry;
  std::string argument;
  std::string workflowName;
  std::map<std::string, std::string> variables;
  ScriptLanguage language{};
  std::string script;
  std::optional<std::filesystem::path> directory;
  ListRow header;
  std::shared_ptr<Cancellation> cancellation = std::make_shared<Cancellation>();
  std::optional<Scheduler::Token> timer;  // the pause before the script, or before a rerun
};

namespace {

// A workflow whose id cannot name a folder has none, and its scripts do not run.
ScriptResult refusedRun() {
  return ScriptResult{"", "This workflow's scripts do not run: its id cannot be used as a folder name.", 1, false};
}

}  // namespace

ScriptFilterRun::ScriptFilterRun(ScriptFilterRunServices services) : services_(std::move(services)) {}

ScriptFilterRun::~ScriptFilterRun() {
  cancel();
  self_.forget();
}

void ScriptFilterRun::start(const WorkflowEntry& entry, const std::string& argument, std::uint64_t generation) {
  const Workflow* workflow = services_.model.engine().workflow(entry.workflowID);
  if (!workflow) return;
  const WorkflowNode* node = workflow->node(entry.nodeID);
  const auto* filter = node ? node->kind.as<NodeKind::ScriptFilter>() : nullptr;
  if (!filter) return;
  cancel();

  auto task = std::make_shared<Task>();
  task->generation = generation;
  task->entry = entry;
  task->argument = argument;
  task->workflowName = workflow->name;
  task->variables = workflow->variables;
  task->language = filter->language;
  task->script = filter->script;
  task->directory = services_.model.workflowDirectory(workflow->id);
  task->header = ListRow::header(filter->title.empty() ? workflow->name : filter->title);

  // Rows of an earlier run of the same filter stay until the new output arrives.
  const std::string prefix = entry.key().rowID("");
  const bool shown = std::ranges::any_of(services_.shownLines(), [&prefix](const ListRow& line) {
    const Row* row = line.asItem();
    return row && row->result.item.id.starts_with(prefix);
  });
  ScriptFilterLines waiting;
  if (!shown) waiting.lines = std::vector<ListRow>{task->header, launcher::waitingRow(entry, workflow->name)};
  services_.show(std::move(waiting));

  task_ = task;
  task->timer = services_.scheduler.after(kPause, self_.guard([task](ScriptFilterRun& run) { run.run(task); }));
}

void ScriptFilterRun::cancel() {
  if (!task_) return;
  if (task_->timer) services_.scheduler.cancel(*task_->timer);
  task_->cancellation->cancel();
  task_.reset();
}

bool ScriptFilterRun::isCurrent(const std::shared_ptr<Task>& task) const {
  return task == task_ && task->generation == services_.generation();
}

void ScriptFilterRun::run(const std::shared_ptr<Task>& task) {
  task->timer.reset();
  if (!isCurrent(task)) return;
  if (!task->directory) return finish(task, launcher::scriptFilterOutput(refusedRun()));
  std::shared_ptr<const ScriptRunning> runner = services_.runners(*task->directory);
  // The worker reads only its own copies; the result goes back to the main thread, where the
  // run (if it still exists) decides whether it still applies.
  auto finished = self_.guard([task](ScriptFilterRun& run, const std::shared_ptr<const ScriptFilterOutput>& output) {
    run.finish(task, *output);
  });
  std::thread([runner, finished, language = task->language, script = task->script, argument = task->argument,
               variables = task->variables, cancellation = task->cancellation] {
    ScriptResult result = runner->run(language, script, argument, variables, kTimeout, *cancellation);
    // Megabytes of output are read here, not on the main thread.
    auto output = std::make_shared<const ScriptFilterOutput>(launcher::scriptFilterOutput(result));
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [finished, output] { finished(output); }, Qt::QueuedConnection);
  }).detach();
}

void ScriptFilterRun::finish(const std::shared_ptr<Task>& task, const ScriptFilterOutput& output) {
  if (task->cancellation->isCancelled() || !isCurrent(task)) return;
  outputVariables_ = output.variables;
  std::vector<ListRow> rows{task->header};
  if (output.items.empty()) {
    rows.push_back(launcher::emptyRow(task->entry, task->workflowName));
    services_.show(ScriptFilterLines{std::move(rows), false, std::nullopt});
  } else {
    auto items = launcher::scriptItemRows(task->entry, output, task->directory);
    rows.insert(rows.end(), items.begin(), items.end());
    services_.show(ScriptFilterLines{std::move(rows), true, output.items.size()});
  }
  if (!output.rerun) return;
  const auto delay = std::chrono::milliseconds(static_cast<std::int64_t>(*output.rerun * 1000));
  task->timer = services_.scheduler.after(delay, self_.guard([task](ScriptFilterRun& run) {
    task->timer.reset();
    if (!run.isCurrent(task) || !run.services_.isShown()) return;
    run.start(task->entry, task->argument, task->generation);
  }));
}

}  // namespace vesk
