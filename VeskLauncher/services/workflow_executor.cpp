#include "services/workflow_executor.hpp"

#include <algorithm>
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

bool isFor(const RefusedWorkflowHotkey& refused, const HotkeyBinding& binding) {
  return refused.workflowID == binding.workflowID && refused.nodeID == binding.nodeID && refused.combo == binding.combo;
}

}  // namespace

WorkflowExecutor::WorkflowExecutor(WorkflowExecutorServices services)
    : model_(services.model),
      hotKeys_(services.hotKeys),
      notifications_(services.desktop.notifications),
      calls_(std::make_shared<MainThreadCalls>(mainThread_)) {
  auto environment = std::make_shared<DesktopWorkflowEnvironment>(services.desktop, calls_);
  // Read at the moment of each paste; runs only while the executor, and so the model, exists.
  environment->restoreClipboard = [&model = model_] { return model.settings->snippets.restoreClipboard; };
  runner_.environment = std::move(environment);
  runner_.scriptTimeout = kScriptTimeout;
}

WorkflowExecutor::~WorkflowExecutor() {
  releaseHotkeys();
  calls_->close();
}

void WorkflowExecutor::releaseHotkeys() {
  hotKeys_.unregister(hotkeyIDs_);
  hotkeyIDs_.clear();
}

void WorkflowExecutor::registerHotkeys() {
  releaseHotkeys();
  refusedAtOnce_.clear();
  std::vector<RefusedWorkflowHotkey> stillRefusedByDesktop;
  // Presses taken by an earlier binding: the system refuses a second taker, and the
  // workflow's problems already say why, as they do for the launcher's own shortcut.
  std::vector<KeyCombo> takenBefore;
  for (const HotkeyBinding& binding : WorkflowLibrary::hotkeyBindings(*model_.workflows)) {
    if (binding.combo.isSamePress(model_.settings->hotkey)) continue;
    const bool clashes = std::any_of(takenBefore.begin(), takenBefore.end(),
                                     [&](const KeyCombo& taken) { return taken.isSamePress(binding.combo); });
    takenBefore.push_back(binding.combo);
    HotKeyCenter::BindingObserver answered;
    if (!clashes)
      answered = self_.guard([binding](WorkflowExecutor& executor, const DesktopBinding& answer) {
        executor.desktopAnswered(binding, answer);
      });
    auto id = hotKeys_.registerHotKey(binding.combo, purposeOf(binding),
                                      self_.guard([workflowID = binding.workflowID, nodeID = binding.nodeID](
                                                      WorkflowExecutor& executor, const HotKeyPress&) {
                                        executor.runFromHotkey(workflowID, nodeID);
                                      }),
                                      std::move(answered));
    if (id) {
      hotkeyIDs_.push_back(*id);
      // The desktop's last word on an unchanged binding stands until it answers again.
      auto earlier = std::find_if(refusedByDesktop_.begin(), refusedByDesktop_.end(),
                                  [&](const RefusedWorkflowHotkey& refused) { return isFor(refused, binding); });
      if (!clashes && earlier != refusedByDesktop_.end()) stillRefusedByDesktop.push_back(*earlier);
    } else if (!clashes) {
      refusedAtOnce_.push_back(RefusedWorkflowHotkey{binding.workflowID, binding.nodeID, binding.combo, std::nullopt});
    }
  }
  refusedByDesktop_ = std::move(stillRefusedByDesktop);
  publishRefusals();
}

void WorkflowExecutor::desktopAnswered(const HotkeyBinding& binding, const DesktopBinding& answer) {
  std::erase_if(refusedByDesktop_, [&](const RefusedWorkflowHotkey& refused) { return isFor(refused, binding); });
  if (answer.outcome != DesktopBinding::Outcome::bound) {
    std::optional<std::string> reason;
    if (answer.outcome == DesktopBinding::Outcome::refused) reason = answer.reason;
    refusedByDesktop_.push_back(RefusedWorkflowHotkey{binding.workflowID, binding.nodeID, binding.combo, reason});
  }
  publishRefusals();
}

void WorkflowExecutor::publishRefusals() {
  std::vector<RefusedWorkflowHotkey> refused = refusedAtOnce_;
  refused.insert(refused.end(), refusedByDesktop_.begin(), refusedByDesktop_.end());
  const auto& told = model_.refusedWorkflowHotkeys.get();
  for (const RefusedWorkflowHotkey& each : refused) {
    if (std::find(told.begin(), told.end(), each) != told.end()) continue;
    const Workflow* workflow = workflowWithID(each.workflowID);
    const std::string name = workflow ? workflow->name : each.workflowID;
    notifications_.post(name, each.message() + " Choose another in Settings \u203A Workflows.");
  }
  if (refused != model_.refusedWorkflowHotkeys.get()) model_.refusedWorkflowHotkeys.set(std::move(refused));
}

const Workflow* WorkflowExecutor::workflowWithID(const std::string& id) const {
  for (const Workflow& workflow : *model_.workflows)
    if (workflow.id == id) return &workflow;
  return nullptr;
}

HotKeyPurpose WorkflowExecutor::purposeOf(const HotkeyBinding& binding) const {
  const Workflow* workflow = workflowWithID(binding.workflowID);
  const std::string name = workflow ? "the workflow \u201C" + workflow->name + "\u201D" : "a workflow";
  return HotKeyPurpose{"workflow/" + binding.workflowID + "/" + binding.nodeID, "Run " + name};
}

void WorkflowExecutor::runFromHotkey(const std::string& workflowID, const std::string& nodeID) {
  // The hotkey node's own input setting decides the query.
  if (const Workflow* workflow = workflowWithID(workflowID)) run(*workflow, nodeID, "", ConnectionModifier::none, {});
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
