// knowledge.json: {"entries": {query key: {item id: {"count": n, "lastUsed": date}}}}.
// Every key is required; other keys are ignored.
#include "foundation/json_read.hpp"
#include "search/knowledge_base.hpp"

namespace vesk {

void to_json(nlohmann::json& j, const KnowledgeBase::Entry& entry) {
  j = json{{"count", entry.count}, {"lastUsed", entry.lastUsed}};
}

void from_json(const nlohmann::json& j, KnowledgeBase::Entry& entry) {
  requireObject(j, "a pick");
  entry.count = readRequired<double>(j, "count");
  entry.lastUsed = readRequired<Date>(j, "lastUsed");
}

void to_json(nlohmann::json& j, const KnowledgeBase::Snapshot& snapshot) {
  json entries = json::object();
  for (const auto& [key, items] : snapshot.entries) {
    json picks = json::object();
    for (const auto& [id, entry] : items) picks[id] = entry;
    entries[key] = std::move(picks);
  }
  j = json{{"entries", std::move(entries)}};
}

void from_json(const nlohmann::json& j, KnowledgeBase::Snapshot& snapshot) {
  requireObject(j, "the learned picks");
  const json entries = readRequired<json>(j, "entries");
  requireObject(entries, "\"entries\"");
  snapshot.entries.clear();
  for (const auto& [key, items] : entries.items()) {
    requireObject(items, "the picks for the query \"" + key + "\"");
    auto& picks = snapshot.entries[key];
    for (const auto& [id, entry] : items.items()) {
      try {
        // Read through from_json directly: clang cannot tell through get<>() that Entry, a
        // nested struct with member initialisers, is default-constructible.
        KnowledgeBase::Entry pick;
        from_json(entry, pick);
        picks[id] = pick;
      } catch (const DecodeError& error) {
        throw DecodeError("The pick of \"" + id + "\" for the query \"" + key + "\" is unreadable: " + error.what());
      }
    }
  }
}

}  // namespace vesk
