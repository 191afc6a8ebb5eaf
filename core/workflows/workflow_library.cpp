/*
 * Derives from the stored workflows what the launcher needs: the entries to list, the hotkeys to
 * bind, and messages about a workflow that would not start or would clash with others. Entries and
 * bindings come from enabled workflows alone, while `validate` examines its workflow whether or
 * not it is enabled. Clash checks reuse the helpers that collect keywords and shortcuts, so both
 * sides of a comparison are gathered by the same rules. Nothing is stored between calls.
 */
#include "workflows/workflow_library.hpp"

#include <algorithm>
#include <iterator>
#include <map>

#include "foundation/text.hpp"

namespace vesk::WorkflowLibrary {
namespace {

std::string orElse(const std::string& text, const std::string& fallback) { return text.empty() ? fallback : text; }

// Gives nothing for kinds that have no launcher entry, hotkeys among them, so callers can pass any
// start node.
std::optional<WorkflowEntry> entryFor(const Workflow& workflow, const WorkflowNode& node) {
  WorkflowEntry entry;
  entry.workflowID = workflow.id;
  entry.nodeID = node.id;
  entry.symbolName = std::string(node.kind.symbolName());
  if (const auto* keyword = node.kind.as<NodeKind::Keyword>()) {
    entry.keyword = keyword->keyword;
    // Empty texts fall back to the workflow's own: a keyword node without a title in a workflow
    // named "Search" is listed as "Search".
    entry.title = orElse(keyword->title, workflow.name);
    entry.subtitle = orElse(keyword->subtitle, workflow.summary);
    entry.argument = keyword->argument;
  } else if (const auto* filter = node.kind.as<NodeKind::ScriptFilter>()) {
    entry.keyword = filter->keyword;
    entry.title = orElse(filter->title, workflow.name);
    entry.subtitle = workflow.summary;
    entry.argument = filter->argument;
  } else if (const auto* list = node.kind.as<NodeKind::ListFilter>()) {
    entry.keyword = list->keyword;
    entry.title = orElse(list->title, workflow.name);
    entry.subtitle = workflow.summary;
    entry.argument = ArgumentRequirement::optional;
  } else {
    return std::nullopt;
  }
  // Upholds the rule that an entry's keyword is never empty; a node still without a keyword is not
  // listed.
  if (entry.keyword.empty()) return std::nullopt;
  return entry;
}

// The keywords of a workflow's start nodes, by their composed form (so canonically equivalent
// keywords are one), each with its first text as stored. Empty keywords are left out.
std::map<std::string, std::string> startKeywords(const Workflow& workflow) {
  std::map<std::string, std::string> out;
  for (const auto& node : workflow.triggers()) {
    auto keyword = node.kind.keywordValue();
    // `emplace` leaves an existing key alone, which is what keeps the first spelling. An "é"
    // stored as one code point and one stored as "e" plus a combining accent share a key here.
    if (keyword && !keyword->empty()) out.emplace(text::nfc(*keyword), *keyword);
  }
  return out;
}

// The bindings the workflow's hotkey nodes ask for, whether or not it is enabled.
std::vector<HotkeyBinding> bindingsOf(const Workflow& workflow) {
  std::vector<HotkeyBinding> out;
  for (const auto& node : workflow.nodes) {
    const auto* hotkey = node.kind.as<NodeKind::Hotkey>();
    // A hotkey node is skipped while no combo is recorded or when the combo is not a valid hotkey.
    if (hotkey && hotkey->combo && hotkey->combo->isValidHotkey())
      out.push_back(HotkeyBinding{workflow.id, node.id, *hotkey->combo});
  }
  return out;
}

// The shortcuts the workflow would hold, in node order, each press once.
std::vector<KeyCombo> heldShortcuts(const Workflow& workflow) {
  std::vector<KeyCombo> out;
  for (const auto& binding : bindingsOf(workflow)) {
    // Compared by press rather than by equality, so combos that differ as values but are the same
    // press count once. Without this, a clash could be reported twice.
    const auto same = [&](const KeyCombo& held) { return held.isSamePress(binding.combo); };
    if (std::none_of(out.begin(), out.end(), same)) out.push_back(binding.combo);
  }
  return out;
}

// Any port counts, and the target is not looked up.
bool hasOutgoingConnection(const Workflow& workflow, const std::string& nodeID) {
  for (const auto& connection : workflow.connections)
    if (connection.from == nodeID) return true;
  return false;
}

// Comparing ids lets the caller pass the full list, including a stored copy of the workflow under
// edit, without it clashing with itself. Disabled workflows hold no keywords or hotkeys, so they
// cannot clash.
bool isOther(const Workflow& candidate, const Workflow& workflow) {
  return candidate.id != workflow.id && candidate.isEnabled;
}

void addKeywordClashes(std::vector<std::string>& messages, const Workflow& workflow,
                       const std::vector<Workflow>& others) {
  const auto own = startKeywords(workflow);
  if (own.empty()) return;
  for (const auto& other : others) {
    if (!isOther(other, workflow)) continue;
    // Gives one message per shared keyword and workflow: if two others both use "g", two messages
    // name them in turn. The text quoted is this workflow's own spelling.
    const auto theirs = startKeywords(other);
    // Both maps are ordered by the composed text's bytes, which is code-point order.
    for (const auto& [composed, keyword] : own)
      if (theirs.contains(composed))
        messages.push_back("Keyword '" + keyword + "' is also used by '" + other.name + "'.");
  }
}

// A press reaches one holder only: the launcher, or the workflow whose hotkey was taken first.
void addHotkeyClashes(std::vector<std::string>& messages, const Workflow& workflow, const std::vector<Workflow>& others,
                      const KeyCombo& launcherShortcut) {
  const auto own = heldShortcuts(workflow);
  if (own.empty()) return;
  // The launcher's shortcut is compared only when it is a valid hotkey itself.
  for (const auto& shortcut : own)
    if (launcherShortcut.isValidHotkey() && shortcut.isSamePress(launcherShortcut))
      messages.push_back("Hotkey " + shortcut.displayString() + " is the launcher's own shortcut.");
  for (const auto& other : others) {
    if (!isOther(other, workflow)) continue;
    const auto theirs = heldShortcuts(other);
    for (const auto& shortcut : own) {
      const auto same = [&](const KeyCombo& held) { return held.isSamePress(shortcut); };
      if (std::any_of(theirs.begin(), theirs.end(), same))
        messages.push_back("Hotkey " + shortcut.displayString() + " is also used by '" + other.name + "'.");
    }
  }
}

}  // namespace

// Entries follow the order of the workflows and, within each, the order of the nodes.
std::vector<WorkflowEntry> entries(const std::vector<Workflow>& workflows) {
  std::vector<WorkflowEntry> out;
  for (const auto& workflow : workflows) {
    if (!workflow.isEnabled) continue;
    for (const auto& node : workflow.triggers())
      if (auto entry = entryFor(workflow, node)) out.push_back(std::move(*entry));
  }
  return out;
}

// Repeated presses are kept, unlike in `heldShortcuts`: two nodes with the same combo give two
// bindings, in node order.
std::vector<HotkeyBinding> hotkeyBindings(const std::vector<Workflow>& workflows) {
  std::vector<HotkeyBinding> out;
  for (const auto& workflow : workflows) {
    if (!workflow.isEnabled) continue;
    auto bindings = bindingsOf(workflow);
    out.insert(out.end(), std::make_move_iterator(bindings.begin()), std::make_move_iterator(bindings.end()));
  }
  return out;
}

// Returns the messages in a fixed order: a missing start node, then the problems of each start
// node in node order, then keyword clashes, then hotkey clashes. An empty list means that no check
// had anything to report.
std::vector<std::string> validate(const Workflow& workflow, const std::vector<Workflow>& others,
                                  const KeyCombo& launcherShortcut) {
  std::vector<std::string> messages;
  const auto starts = workflow.triggers();
  if (starts.empty()) messages.push_back("Add a Keyword, Hotkey or Filter so the workflow can be started.");

  for (const auto& node : starts) {
    const std::string kindTitle(node.kind.title());
    // An empty keyword and one with a space exclude each other, so a node gets at most one message
    // about its keyword. It can still get another for having no connection.
    if (auto keyword = node.kind.keywordValue()) {
      if (keyword->empty()) messages.push_back(kindTitle + " has no keyword.");
      else if (keyword->find(' ') != std::string::npos)
        messages.push_back("Keyword '" + *keyword + "' cannot contain spaces.");
    }
    if (const auto* hotkey = node.kind.as<NodeKind::Hotkey>(); hotkey && !hotkey->combo)
      messages.push_back("Hotkey has no shortcut recorded.");
    if (!hasOutgoingConnection(workflow, node.id)) messages.push_back(kindTitle + " is not connected to anything.");
  }

  addKeywordClashes(messages, workflow, others);
  addHotkeyClashes(messages, workflow, others, launcherShortcut);
  return messages;
}

}  // namespace vesk::WorkflowLibrary
