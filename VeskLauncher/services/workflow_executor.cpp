#include "services/workflow_executor.hpp"

#include <thread>

#include "workflows/workflow_library.hpp"

namespace vesk {
namespace {

// Stands in for the script runner of a workflow without a working folder: its scripts are
// not run, and the log says why.
struct RefusingScriptRunner final : ScriptRunning {
  ScriptResult run(ScriptLanguage, const std::string&, const std::string&, const std::map<std::string, std::string>&,
                   double) const override {
    return ScriptResult{"",
                        "This workflow's scripts do not run: its id cannot be used as a folder name, so it has no "
                        "folder to run them in.",
                        -1, false};
  }
};

}  // namespace

WorkflowExecutor::WorkflowExecutor(WorkflowExecutorServices services)
    : model_(services.model), hotKeys_(services.hotKeys), calls_(std::make_shared<MainThreadCalls>(mainThread_)) {
  auto environment = std::make_shared<DesktopWorkflowEnvironment>(services.desktop, calls_);
  // Read at the moment of each paste; runs only while the executor, and so the model, exists.
  environment->restoreClipboard = [&model = model_] { return model.settings->snippets.restoreClipboard; };
  runner_.environment = std::move(environment);
  runner_.scriptTimeout = kScriptTimeout;
}

WorkflowExecutor::~WorkflowExecutor() {
  hotKeys_.unregister(hotkeyIDs_);
  calls_->close();
}

void WorkflowExecutor::registerHotkeys() {
  hotKeys_.unregister(hotkeyIDs_);
  hotkeyIDs_.clear();
  for (const HotkeyBinding& binding : WorkflowLibrary::hotkeyBindings(*model_.workflows)) {
    auto id = hotKeys_.registerHotKey(binding.combo, purposeOf(binding),
                                      self_.guard([workflowID = binding.workflowID, nodeID = binding.nodeID](
                                                      WorkflowExecutor& executor, const HotKeyPress&) {
                                        executor.runFromHotkey(workflowID, nodeID);
                                      }));
    if (id) hotkeyIDs_.push_back(*id);
  }
}

HotKeyPurpose WorkflowExecutor::purposeOf(const HotkeyBinding& binding) const {
  std::string name = "a workflow";
  for (const Workflow& workflow : *model_.workflows) {
    if (workflow.id == binding.workflowID) name = "the workflow \u201C" + workflow.name + "\u201D";
  }
  return HotKeyPurpose{"workflow/" + binding.workflowID + "/" + binding.nodeID, "Run " + name};
}

void WorkflowExecutor::runFromHotkey(const std::string& workflowID, const std::string& nodeID) {
  for (const Workflow& workflow : *model_.workflows) {
    if (workflow.id != workflowID) continue;
    // The hotkey node's own input setting decides the query.
    run(workflow, nodeID, "", ConnectionModifier::none, {});
    return;
  }
}

void WorkflowExecutor::run(const Workflow& workflow, const std::string& startID, const std::string& query,
                           ConnectionModifier modifier, const std::map<std::string, std::string>& variables) {
  start(workflow, startID, query, modifier, variables, {});
}

void WorkflowExecutor::testRun(const Workflow& workflow, const std::string& startID, const std::string& query,
                               std::function<void(const WorkflowRunLog&)> done) {
  start(workflow, startID, query, ConnectionModifier::none, {}, std::move(done));
}

WorkflowRunner WorkflowExecutor::runnerFor(const Workflow& workflow) {
  WorkflowRunner runner = runner_;
  if (auto folder = model_.workflowDirectory(workflow.id))
    runner.scripts = std::make_shared<ProcessScriptRunner>(*folder);
  else runner.scripts = std::make_shared<RefusingScriptRunner>();
  return runner;
}

void WorkflowExecutor::start(const Workflow& workflow, const std::string& startID, const std::string& query,
                             ConnectionModifier modifier, const std::map<std::string, std::string>& variables,
                             std::function<void(const WorkflowRunLog&)> done) {
  // The thread owns copies of everything it reads; the environment holds the shared calls,
  // which stop reaching the main thread once the executor is gone.
  std::thread([runner = runnerFor(workflow), workflow, startID, query, modifier, variables, calls = calls_,
               done = std::move(done)] {
    WorkflowRunLog log = runner.run(workflow, startID, query, variables, modifier);
    if (done) calls->post([done, log = std::move(log)] { done(log); });
    // A run of the launcher or a shortcut has no log on screen: a failed step is told in a
    // notification (through the environment, so nothing is said once the executor is gone).
    else if (auto notice = log.failureNotice()) runner.environment->notify(workflow.name, *notice);
  }).detach();
}

}  // namespace vesk
