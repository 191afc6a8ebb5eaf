// Script filters: a keystroke that addresses a workflow's script filter runs its script with
// the typed argument and shows the items it prints. The script starts after a short pause (so
// quick typing runs only the last keystroke's script), on a thread of its own; a new
// keystroke or hiding the panel cancels the run, which ends the script's process group at
// once. Cancellation, the keystroke's generation and the panel's visibility are checked
// after every wait.
#include <algorithm>
#include <thread>

#include <QCoreApplication>
#include <QLabel>
#include <QMetaObject>

#include "launcher/controller/launcher_controller.hpp"
#include "launcher/controller/script_filter_rows.hpp"

namespace vesk {

struct LauncherController::ScriptFilterTask {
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

void LauncherController::runScriptFilter(const WorkflowEntry& entry, const std::string& argument, std::uint64_t generation) {
  const Workflow* workflow = services_.model.engine().workflow(entry.workflowID);
  if (!workflow) return;
  const WorkflowNode* node = workflow->node(entry.nodeID);
  const auto* filter = node ? node->kind.as<NodeKind::ScriptFilter>() : nullptr;
  if (!filter) return;
  cancelScriptFilter();

  auto task = std::make_shared<ScriptFilterTask>();
  task->generation = generation;
  task->entry = entry;
  task->argument = argument;
  task->workflowName = workflow->name;
  task->variables = workflow->variables;
  task->language = filter->language;
  task->script = filter->script;
  task->directory = services_.model.workflowDirectory(workflow->id);
  task->header = ListRow::header(filter->title.empty() ? workflow->name : filter->title);

  countLabel_->hide();
  // Rows of an earlier run of the same filter stay until the new output arrives.
  const std::string prefix = entry.id() + ":";
  const bool shown = std::ranges::any_of(listRows(), [&prefix](const ListRow& line) {
    const Row* row = line.asItem();
    return row && row->result.item.id.starts_with(prefix);
  });
  if (!shown) showRows({task->header, launcher::waitingRow(entry, workflow->name)}, false);

  scriptFilter_ = task;
  std::weak_ptr<LauncherController*> weak = self_;
  task->timer = services_.scheduler.after(kScriptFilterPause, [weak, task] {
    if (auto self = weak.lock()) (*self)->startScript(task);
  });
}

void LauncherController::cancelScriptFilter() {
  if (!scriptFilter_) return;
  if (scriptFilter_->timer) services_.scheduler.cancel(*scriptFilter_->timer);
  scriptFilter_->cancellation->cancel();
  scriptFilter_.reset();
}

void LauncherController::startScript(const std::shared_ptr<ScriptFilterTask>& task) {
  task->timer.reset();
  if (task != scriptFilter_ || task->generation != generation_) return;
  if (!task->directory) return finishScript(task, refusedRun());
  std::shared_ptr<const ScriptRunning> runner = services_.scriptRunners(*task->directory);
  std::weak_ptr<LauncherController*> weak = self_;
  // The worker reads only its own copies; the result goes back to the main thread, where the
  // controller (if it still exists) decides whether it still applies.
  std::thread([runner, weak, task, language = task->language, script = task->script, argument = task->argument,
               variables = task->variables, cancellation = task->cancellation] {
    ScriptResult result = runner->run(language, script, argument, variables, kScriptFilterTimeout, *cancellation);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [weak, task, result] {
          if (auto self = weak.lock()) (*self)->finishScript(task, result);
        },
        Qt::QueuedConnection);
  }).detach();
}

void LauncherController::finishScript(const std::shared_ptr<ScriptFilterTask>& task, const ScriptResult& result) {
  if (task != scriptFilter_ || task->cancellation->isCancelled() || task->generation != generation_) return;
  const ScriptFilterOutput output = launcher::scriptFilterOutput(result);
  scriptFilterOutputVariables_ = output.variables;
  std::vector<ListRow> rows{task->header};
  if (output.items.empty()) {
    rows.push_back(launcher::emptyRow(task->entry, task->workflowName));
    showRows(std::move(rows), false);
  } else {
    countLabel_->setText(QString::fromStdString(launcher::resultCountText(output.items.size())));
    countLabel_->show();
    layoutViews();
    auto items = launcher::scriptItemRows(task->entry, output, task->directory);
    rows.insert(rows.end(), items.begin(), items.end());
    showRows(std::move(rows), true);
  }
  if (!output.rerun) return;
  std::weak_ptr<LauncherController*> weak = self_;
  const auto delay = std::chrono::milliseconds(static_cast<std::int64_t>(*output.rerun * 1000));
  task->timer = services_.scheduler.after(delay, [weak, task] {
    auto self = weak.lock();
    if (!self) return;
    LauncherController& controller = **self;
    task->timer.reset();
    if (task != controller.scriptFilter_ || task->generation != controller.generation_ || !controller.isVisible()) return;
    controller.runScriptFilter(task->entry, task->argument, task->generation);
  });
}

}  // namespace vesk
