#pragma once
// The two lines of text a node card shows: the node's name and a one-line summary of its
// settings, so a user can read a workflow without opening the inspector. Pure; any thread.
#include <string>

#include "workflows/node_kind.hpp"

namespace vesk {

struct WorkflowNode;

// The note as stored when it is not empty (blanks count), otherwise the kind's title.
std::string nodeTitle(const WorkflowNode& node);

// What the kind's fields amount to: "tz {query}", "No shortcut · Clipboard text", "Paste hi".
std::string nodeSubtitle(const NodeKind& kind);

}  // namespace vesk
