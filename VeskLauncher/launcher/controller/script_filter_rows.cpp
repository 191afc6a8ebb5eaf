/*
 * Turns a script filter's result into table lines. A finished run first goes through
 * scriptFilterOutput, which yields the parsed items or one item describing the failure.
 * scriptItemRows then makes a row of each item, while emptyRow stands in when there are none; the
 * caller puts the header line above them.
 */
#include "launcher/controller/script_filter_rows.hpp"

#include "foundation/text.hpp"

namespace vesk::launcher {
namespace {

ListRow statusRow(const std::string& id, const std::string& title, const std::string& workflowName,
                  const std::string& symbol) {
  // Not valid and without path or argument, since the line only reports a state.
  Row row;
  row.result.item = SearchItem{.id = id,
                               .title = title,
                               .subtitle = workflowName,
                               .kind = ItemKind::workflow,
                               .path = std::nullopt,
                               .argument = std::nullopt,
                               .keywords = {},
                               .autocomplete = std::nullopt,
                               .symbolName = symbol,
                               .isValid = false};
  return ListRow::item(std::move(row));
}

}  // namespace

ListRow waitingRow(const WorkflowEntry& entry, const std::string& workflowName) {
  return statusRow(entry.key().rowID("waiting"), "Running…", workflowName, "hourglass");
}

ListRow emptyRow(const WorkflowEntry& entry, const std::string& workflowName) {
  return statusRow(entry.key().rowID("empty"), "No results", workflowName, "tray");
}

std::vector<ListRow> scriptItemRows(const WorkflowEntry& entry, const ScriptFilterOutput& output,
                                    const std::optional<std::filesystem::path>& directory) {
  std::vector<ListRow> rows;
  for (std::size_t index = 0; index < output.items.size(); ++index) {
    const ScriptFilterItem& item = output.items[index];
    Row row;
    SearchItem& result = row.result.item;
    // Without a uid the position keeps equal titles apart: a third item titled Inbox gets 2:Inbox
    // as its part of the id. Items that share a uid share an id.
    result.id = entry.key().rowID(item.uid ? *item.uid : std::to_string(index) + ":" + item.title);
    result.title = item.title;
    result.subtitle = item.subtitle;
    result.kind = ItemKind::workflow;
    result.path = item.iconPath;
    result.argument = item.arg;
    // With the keyword gh and the completion issues this gives "gh issues".
    if (item.autocomplete) result.autocomplete = entry.keyword + " " + *item.autocomplete;
    result.symbolName = entry.symbolName;
    result.isValid = item.valid;
    row.scriptItem = item;
    row.iconDirectory = directory;
    rows.push_back(ListRow::item(std::move(row)));
  }
  return rows;
}

ScriptFilterOutput scriptFilterOutput(const ScriptResult& result) {
  // A run that failed after printing something is still parsed, so its output decides the rows and
  // its error text is not shown.
  if (result.stdout.empty() && (result.exitCode != 0 || result.timedOut)) {
    const std::string message = result.timedOut ? "Timed out" : text::trimmedWhitespaceAndNewlines(result.stderrText());
    ScriptFilterOutput failed;
    failed.items.push_back(ScriptFilterItem("Script filter failed", message, std::nullopt, false));
    return failed;
  }
  return ScriptFilterOutput::parse(result.stdout);
}

std::string resultCountText(std::size_t count) { return count == 1 ? "1 result" : std::to_string(count) + " results"; }

}  // namespace vesk::launcher
