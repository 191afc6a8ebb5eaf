#pragma once
// The search engine's answer to one typed text.
#include <optional>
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

  // Each catalog's own best rows before they are merged into `results`, however weakly the web
  // searches matched: what the launcher cuts its sections from. Present only when the text was
  // searched in every catalog rather than routed to a folder, a keyword or files.
  struct Catalogs {
    static constexpr int kLeastRows = 6;  // of each catalog that has them: the launcher's longest section
    static constexpr int kWebRows = 3;    // of the web searches: those the merge offers
    // How many rows of each catalog are ranked.
    struct Depths {
      int applications = 0;
      int systemSettings = 0;
      int commands = 0;
      int workflows = 0;
      int webSearches = 0;
    };
    std::vector<RankedResult> applications;
    std::vector<RankedResult> systemSettings;
    std::vector<RankedResult> commands;
    std::vector<RankedResult> workflows;
    std::vector<RankedResult> webSearches;
    bool operator==(const Catalogs&) const = default;
  };

  ParsedQuery query;
  std::vector<RankedResult> results;  // best first
  bool wantsFiles = false;
  Special special;
  std::optional<Catalogs> catalogs;

  bool operator==(const SearchResponse&) const = default;
};

}  // namespace vesk
