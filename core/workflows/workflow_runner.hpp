#pragma once
// One run of a workflow: from a start node through its connections, breadth-first, acting on
// the system only through a WorkflowEnvironment and running scripts through a ScriptRunning.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "workflows/connection_modifier.hpp"
#include "workflows/script_runner.hpp"
#include "workflows/workflow.hpp"
#include "workflows/workflow_environment.hpp"

namespace vesk {

struct WorkflowRunLog {
  struct Step {
    std::string nodeID;
    std::string nodeName;  // the title of the node's kind, such as "Run Script"
    std::string query;     // the query after the node ran
    std::string message;   // what the node did
    // The node could not do its work: a script that exited with another status than 0, was
    // stopped by a signal or its time-out, or could not start.
    bool failed = false;
    bool operator==(const Step&) const = default;
  };

  std::vector<Step> steps;  // in the order the nodes ran
  std::string finalQuery;   // the query after the last node that ran

  // What to tell the user of a run that had failed steps: the first one's message, cut to a
  // few hundred bytes, and how many more failed; nothing when every step did its work.
  std::optional<std::string> failureNotice() const;

  bool operator==(const WorkflowRunLog&) const = default;
};

// Holds no state between runs: several runs may go on at once with one runner, provided the
// environment and the script runner are safe to call from several threads.
struct WorkflowRunner {
  // The most queue entries one run takes; a cycle in stored connections ends there.
  static constexpr int kMaxSteps = 200;

  std::shared_ptr<WorkflowEnvironment> environment;
  std::shared_ptr<const ScriptRunning> scripts;
  double scriptTimeout = 30;  // seconds, for every script of a run

  // Runs `workflow` from the node `startID`. `variables` go over the workflow's own;
  // `modifier` is the key held at the start, which picks the start node's branch. Blocks
  // until the run has ended; never throws: every problem is a step message, and an unknown
  // start node gives an empty log.
  WorkflowRunLog run(const Workflow& workflow, const std::string& startID, const std::string& query,
                     const std::map<std::string, std::string>& variables, ConnectionModifier modifier) const;
};

}  // namespace vesk
