#pragma once
// The lines a script filter shows: its header, the waiting row while the first run goes, the
// items of an output, the row for no items, and the output that stands for a failed run.
// Every row's id begins with the filter's entry id, which tells a later run that rows of the
// same filter are on screen. Pure; any thread.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "launcher/rows/list_row.hpp"
#include "workflows/script_filter_output.hpp"
#include "workflows/script_result.hpp"
#include "workflows/workflow_entry.hpp"

namespace vesk::launcher {

// "Running…" with the workflow's name; not valid.
ListRow waitingRow(const WorkflowEntry& entry, const std::string& workflowName);
// "No results" with the workflow's name; not valid.
ListRow emptyRow(const WorkflowEntry& entry, const std::string& workflowName);
// One line per item: ids are the entry id, ":" and the item's uid, or without one its
// position, ":" and its title; an item's completion keeps the entry's keyword before it.
std::vector<ListRow> scriptItemRows(const WorkflowEntry& entry, const ScriptFilterOutput& output,
                                    const std::optional<std::filesystem::path>& directory);

// The output to show for a finished run: what the script printed, or, when it printed
// nothing and failed or ran out of time, one row "Script filter failed" saying why.
ScriptFilterOutput scriptFilterOutput(const ScriptResult& result);

// "1 result", else the number and " results".
std::string resultCountText(std::size_t count);

}  // namespace vesk::launcher
