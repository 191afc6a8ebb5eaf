#pragma once
// Runs workflows for the launcher, their global shortcuts and the editor's test runs. Each
// run gets a worker thread of its own, so a slow script holds up no other run; its scripts
// start in the workflow's folder and its actions reach the desktop through one
// DesktopWorkflowEnvironment. Main thread only; created once by the application delegate
// after the model and the services below, and destroyed before them.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QObject>

#include "base/weak_self.hpp"
#include "model/app_model.hpp"
#include "services/desktop_workflow_environment.hpp"
#include "services/hot_key_center.hpp"
#include "services/main_thread_calls.hpp"
#include "workflows/workflow_library.hpp"
#include "workflows/workflow_runner.hpp"

namespace vesk {

struct WorkflowExecutorServices {
  AppModel& model;
  HotKeyCenter& hotKeys;
  DesktopWorkflowServices desktop;
};

class WorkflowExecutor {
 public:
  static constexpr double kScriptTimeout = 30;  // seconds

  explicit WorkflowExecutor(WorkflowExecutorServices services);
  // Gives up the shortcuts and closes the environment; runs still in flight end on their
  // own threads (a script there runs on to its end or its time-out) and act on nothing more.
  ~WorkflowExecutor();
  WorkflowExecutor(const WorkflowExecutor&) = delete;
  WorkflowExecutor& operator=(const WorkflowExecutor&) = delete;

  // Replaces this executor's shortcuts with one per recorded hotkey node of the enabled
  // workflows, leaving out the launcher's own shortcut: that press belongs to the launcher.
  // What the system refuses, now or when the desktop answers later, is published in the model's
  // refusedWorkflowHotkeys and told once in a notification; a shortcut that is the launcher's or
  // an earlier binding's is left to the workflow's problems, which name the clash.
  void registerHotkeys();
  // Gives up every shortcut this executor holds, so that the launcher may take one of them.
  void releaseHotkeys();
  // Starts a run and returns at once. Its log is dropped; when a step failed, a notification
  // titled with the workflow's name says what went wrong.
  void run(const Workflow& workflow, const std::string& startID, const std::string& query, ConnectionModifier modifier,
           const std::map<std::string, std::string>& variables);
  // A run with real actions for the editor: `done` gets its log on the main thread, unless
  // the executor is gone by then.
  void testRun(const Workflow& workflow, const std::string& startID, const std::string& query,
               std::function<void(const WorkflowRunLog&)> done);

  const std::vector<std::uint32_t>& hotkeyIDs() const { return hotkeyIDs_; }

 private:
  void runFromHotkey(const std::string& workflowID, const std::string& nodeID);
  // The model's workflow with that id; the pointer holds until the workflows change.
  const Workflow* workflowWithID(const std::string& id) const;
  // What the desktop's keyboard settings list for the shortcut, where the desktop binds it.
  HotKeyPurpose purposeOf(const HotkeyBinding& binding) const;
  // A desktop that binds shortcuts itself answered for `binding`.
  void desktopAnswered(const HotkeyBinding& binding, const DesktopBinding& answer);
  // Publishes the refusals of both kinds; one that was not published before is told too.
  void publishRefusals();
  // A copy of the runner whose scripts start in the workflow's folder.
  WorkflowRunner runnerFor(const Workflow& workflow);
  void start(const Workflow& workflow, const std::string& startID, const std::string& query,
             ConnectionModifier modifier, const std::map<std::string, std::string>& variables,
             std::function<void(const WorkflowRunLog&)> done);

  AppModel& model_;
  HotKeyCenter& hotKeys_;
  Notifications& notifications_;
  QObject mainThread_;  // where workers hand their work to the main thread
  std::shared_ptr<MainThreadCalls> calls_;
  WorkflowRunner runner_;  // every run's copy gets the script runner of its workflow's folder
  std::vector<std::uint32_t> hotkeyIDs_;
  std::vector<RefusedWorkflowHotkey> refusedAtOnce_;     // by the last registration itself
  std::vector<RefusedWorkflowHotkey> refusedByDesktop_;  // in the desktop's later answers
  WeakSelf<WorkflowExecutor> self_{this};                // shortcut actions find the executor gone through this
};

}  // namespace vesk
