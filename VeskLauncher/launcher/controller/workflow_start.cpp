/*
 * The special answer in the current results decides first; the row's own id is consulted only when
 * that is neither a script filter nor a list filter. Only a script filter passes variables on or
 * can refuse.
 */
#include "launcher/controller/workflow_start.hpp"

#include "search/search_engine.hpp"

namespace vesk::launcher {

WorkflowStartDecision workflowStart(const Row& row, const std::optional<LauncherResults>& current, int modifier,
                                    const std::map<std::string, std::string>& outputVariables) {
  const SearchItem& item = row.result.item;
  // Keeps the cast within the range 0 to 4: -1 becomes 0 and 9 becomes 4.
  const auto held = static_cast<ConnectionModifier>(std::clamp(modifier, 0, 4));
  const SearchResponse::Special special = current ? current->special : SearchResponse::Special{};
  if (const auto* filter = std::get_if<SearchResponse::ScriptFilter>(&special)) {
    if (!row.scriptItem) return std::monostate{};
    const ScriptFilterItem& scriptItem = *row.scriptItem;
    const ScriptFilterItem::Modifier* entry = scriptItem.modifier(held);
    // Only an explicit false refuses; an entry that leaves validity unset can still start.
    if (entry && entry->valid && !*entry->valid) return RefusedStart{};
    WorkflowStart start{filter->entry.workflowID, filter->entry.nodeID, "", outputVariables, held};
    start.query = entry && entry->arg ? *entry->arg : scriptItem.arg.value_or("");
    // Later writes win: x=1 from the output, x=2 from the item and x=3 from the modifier entry
    // start with x=3.
    for (const auto& [name, value] : scriptItem.variables) start.variables[name] = value;
    if (entry && entry->variables)
      for (const auto& [name, value] : *entry->variables) start.variables[name] = value;
    return start;
  }
  if (const auto* filter = std::get_if<SearchResponse::ListFilter>(&special))
    return WorkflowStart{filter->entry.workflowID, filter->entry.nodeID, item.argument.value_or(""), {}, held};
  auto key = WorkflowKey::of(item.id);
  if (!key) return std::monostate{};
  return WorkflowStart{std::move(key->workflow), std::move(key->node), item.argument.value_or(""), {}, held};
}

}  // namespace vesk::launcher
