#pragma once
// The search engine's answer to one typed text.
#include <string>
#include <variant>
#include <vector>

#include "search/navigation_query.hpp"
#include "search/query_parser.hpp"
#include "search/ranked_result.hpp"
#include "workflows/workflow_entry.hpp"

namespace vesk {

struct SearchResponse {
  // The text addressed a workflow's script filter: the launcher runs the script with the argument.
  struct ScriptFilter {
    WorkflowEntry entry;
    std::string argument;
    bool operator==(const ScriptFilter&) const = default;
  };
  // The text addressed a workflow's list filter: the results hold its rows.
  struct ListFilter {
    WorkflowEntry entry;
    std::string argument;
    bool operator==(const ListFilter&) const = default;
  };
  // The text is a folder path: the results hold the folder's rows.
  struct Navigation {
    NavigationQuery query;
    bool operator==(const Navigation&) const = default;
  };
  // What the launcher must do besides showing the results; monostate when nothing.
  using Special = std::variant<std::monostate, ScriptFilter, ListFilter, Navigation>;

  ParsedQuery query;
  std::vector<RankedResult> results;  // best first
  bool wantsFiles = false;
  Special special;

  bool operator==(const SearchResponse&) const = default;
};

}  // namespace vesk
