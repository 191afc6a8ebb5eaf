/*
 * Provides short functions that fill in complete records with fixed or derived fields, so a test
 * names only what it cares about. They are free inline functions and can be used without the
 * engine. EngineFixture ties a SearchEngine to a clock and a knowledge base that the test can
 * change while the engine is alive. Clipboard dates count back from the same noon at which that
 * clock starts.
 */
#pragma once
// Builders of the records a search engine is handed, and an engine on a fixed clock.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "search/search_engine.hpp"

namespace vesk::testing {

// 2026-03-10 12:00:00 UTC.
inline const Date kNoon{1773144000};

// The id and the path both derive from the name, so two items with the same name collide.
// Designators have to follow the order in which SearchItem declares its members, or this does not
// compile.
inline SearchItem application(const std::string& name) {
  return SearchItem{.id = "app:" + name,
                    .title = name,
                    .subtitle = "/usr/share/applications/" + name + ".desktop",
                    .kind = ItemKind::application,
                    .path = "/usr/share/applications/" + name + ".desktop",
                    .argument = std::nullopt,
                    .keywords = {},
                    .autocomplete = std::nullopt,
                    .symbolName = std::nullopt,
                    .isValid = true};
}

// Starts from an application and replaces what differs. The subtitle keeps the .desktop path even
// though the path itself is cleared.
inline SearchItem settingsPane(const std::string& name) {
  SearchItem item = application(name);
  item.id = "pane:" + name;
  item.kind = ItemKind::systemSetting;
  item.path = std::nullopt;
  return item;
}

// The title is what follows the last slash: /a/b.txt gives b.txt. Without a slash, rfind returns
// npos, adding one wraps to 0, and the whole text becomes the title. A path ending in a slash
// gives an empty title.
inline SearchItem fileItem(const std::string& path, ItemKind kind = ItemKind::file) {
  return SearchItem{.id = path,
                    .title = path.substr(path.rfind('/') + 1),
                    .subtitle = path,
                    .kind = kind,
                    .path = path,
                    .argument = std::nullopt,
                    .keywords = {},
                    .autocomplete = std::nullopt,
                    .symbolName = std::nullopt,
                    .isValid = true};
}

inline WorkflowNode node(const std::string& id, NodeKind kind) { return WorkflowNode{id, {}, std::move(kind), ""}; }

inline Workflow workflowWith(const std::string& id, std::vector<WorkflowNode> nodes, bool enabled = true) {
  Workflow workflow;
  workflow.id = id;
  workflow.name = "Workflow " + id;
  workflow.summary = "";
  workflow.isEnabled = enabled;
  workflow.nodes = std::move(nodes);
  return workflow;
}

inline NodeKind keywordNode(const std::string& keyword, const std::string& title, const std::string& subtitle,
                            ArgumentRequirement argument) {
  return NodeKind(NodeKind::Keyword{keyword, title, subtitle, argument});
}

// The script prints a valid answer with an empty item list, so running it yields no rows.
inline NodeKind scriptFilterNode(const std::string& keyword, const std::string& title) {
  NodeKind::ScriptFilter filter;
  filter.keyword = keyword;
  filter.title = title;
  filter.script = "echo '{\"items\":[]}'";
  filter.argument = ArgumentRequirement::optional;
  return NodeKind(filter);
}

inline NodeKind listFilterNode(const std::string& keyword, const std::string& title,
                               std::vector<ListFilterItem> items) {
  return NodeKind(NodeKind::ListFilter{keyword, title, std::move(items)});
}

inline Snippet snippet(const std::string& id, const std::string& name, const std::string& keyword,
                       const std::string& content, bool enabled = true) {
  Snippet s;
  s.id = id;
  s.name = name;
  s.keyword = keyword;
  s.content = content;
  s.isEnabled = enabled;
  return s;
}

inline SnippetCollection collection(const std::string& id, const std::string& name, std::vector<Snippet> snippets,
                                    const std::string& prefix = "", bool enabled = true) {
  SnippetCollection c;
  c.id = id;
  c.name = name;
  c.prefix = prefix;
  c.isEnabled = enabled;
  c.snippets = std::move(snippets);
  return c;
}

// The age is subtracted from kNoon and not from the fixture's now, so moving that clock makes
// existing clips older or younger.
inline ClipboardItem clip(const std::string& id, const std::string& text, double secondsAgo, bool pinned = false,
                          std::optional<std::string> sourceApp = std::nullopt) {
  ClipboardItem item;
  item.id = id;
  item.text = text;
  item.sourceApp = std::move(sourceApp);
  item.date = kNoon.adding(-secondsAgo);
  item.pinned = pinned;
  return item;
}

inline WebSearch webSearch(const std::string& id, const std::string& keyword, bool enabled, bool fallback) {
  return WebSearch{id, keyword, "Search " + id, "https://" + id + ".example/?q={query}", enabled, fallback};
}

// The engine's clock captures this and reads now at each call, so assigning to now moves the
// engine's time. A copied fixture would hold an engine that still reads the first one's clock.
struct EngineFixture {
  explicit EngineFixture(SearchSettings settings = SearchSettings::defaults())
      : knowledge(std::make_shared<KnowledgeBase>()), engine(std::move(settings), knowledge, [this] { return now; }) {
    engine.setHome("/home/ann");
  }

  // Edits a copy and hands it back whole, so the engine receives the changes through setSettings
  // in one step.
  void changeSettings(const std::function<void(SearchSettings&)>& edit) {
    SearchSettings settings = engine.settings();
    edit(settings);
    engine.setSettings(settings);
  }
  std::vector<std::string> ids(const std::vector<RankedResult>& rows) const {
    std::vector<std::string> out;
    for (const auto& row : rows) out.push_back(row.item.id);
    return out;
  }
  std::vector<std::string> titles(const std::vector<ResultSection>& sections) const {
    std::vector<std::string> out;
    for (const auto& section : sections) out.push_back(section.title);
    return out;
  }

  Date now = kNoon;
  // Shared with the engine, so what a test changes here is seen there. Members are initialised in
  // declaration order, and this one must stay above engine, which is built from it.
  std::shared_ptr<KnowledgeBase> knowledge;
  SearchEngine engine;
};

}  // namespace vesk::testing
