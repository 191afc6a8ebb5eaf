#pragma once
// The example workflows: a first launch starts with them and the editor can add them again.
// Each call builds the workflow anew (fixed workflow ids, fresh node and connection ids).
#include <vector>

#include "workflows/workflow.hpp"

namespace vesk::WorkflowTemplate {

Workflow copyUUID();
Workflow githubRepository();
Workflow openInVSCode();
Workflow recentDownloads();

// The four, in the order above.
std::vector<Workflow> all();

// The script of the Recent Downloads filter (JavaScript for Automation).
extern const char* const kDownloadListScript;

}  // namespace vesk::WorkflowTemplate
