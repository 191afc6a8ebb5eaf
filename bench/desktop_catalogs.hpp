/*
 * Draws titles, names, snippet texts and clipboard texts from one word list with a seeded
 * generator and hands them to the engine catalog by catalog. A single generator runs through the
 * whole filling, so adding, dropping or moving one draw changes what comes after it and makes
 * timings hard to compare with earlier ones. The learned query keys come last and point at ids of
 * the applications drawn first.
 */
#pragma once
// The catalogs of a well-used desktop for timing the launcher: 1,000 applications, 300
// settings panes, the commands, 100 workflow entries, the eight web searches, 200 clipboard
// entries, 500 snippets and 4,000 learned query keys, the same for any run.
#include <array>
#include <random>
#include <string>
#include <vector>

#include "search/search_engine.hpp"

namespace vesk::bench {

// Several words begin with "Vi", so prefixes such as "v" and "vis" find many titles. "Viewer"
// stands here twice and is drawn twice as often.
constexpr std::array kWords = {
    "Visual",   "Studio",   "Code",     "Video",    "Viewer",    "Vim",      "Virtual",   "Machine",  "Vision",
    "Volume",   "Mixer",    "Terminal", "Files",    "Photo",     "Editor",   "Music",     "Player",   "Mail",
    "Calendar", "Notes",    "Office",   "Writer",   "Calc",      "Draw",     "Impress",   "Firefox",  "Chromium",
    "System",   "Monitor",  "Disk",     "Usage",    "Analyzer",  "Archive",  "Manager",   "Text",     "Image",
    "Scanner",  "Printer",  "Settings", "Network",  "Bluetooth", "Display",  "Keyboard",  "Mouse",    "Sound",
    "Power",    "Privacy",  "Users",    "Date",     "Time",      "Region",   "Language",  "Accounts", "Backup",
    "Remote",   "Desktop",  "Viewer",   "Password", "Keys",      "Clock",    "Weather",   "Maps",     "Contacts",
    "Tasks",    "Todo",     "Budget",   "Chess",    "Mines",     "Sudoku",   "Solitaire", "Paint",    "Vector",
    "Graphics", "Audio",    "Recorder", "Camera",   "Screen",    "Shot",     "Capture",   "Cast",     "Stream",
    "Torrent",  "Download", "Sync",     "Cloud",    "Drive",     "Notebook", "Journal",   "Reader",   "Books"};

// The bounds are inclusive, hence size() - 1; an empty list would wrap around to a huge index.
template <typename Words>
inline std::string pick(std::mt19937& random, const Words& words) {
  return words[std::uniform_int_distribution<std::size_t>(0, words.size() - 1)(random)];
}

inline std::string phrase(std::mt19937& random, int words) {
  std::string out;
  for (int i = 0; i < words; ++i) out += (i ? " " : "") + pick(random, kWords);
  return out;
}

// The subtitle reads item.title because the parameter has been moved from by then.
inline SearchItem row(std::string id, std::string title, ItemKind kind) {
  SearchItem item;
  item.id = std::move(id);
  item.title = std::move(title);
  item.kind = kind;
  item.subtitle = "/usr/share/applications/" + item.title + ".desktop";
  item.keywords = {"keyword", "another"};
  return item;
}

// Fills `engine` and `knowledge` (the engine's knowledge base) with the desktop's catalogs.
inline void fillDesktop(SearchEngine& engine, KnowledgeBase& knowledge) {
  KnowledgeBase* knowledgeBase = &knowledge;

  std::mt19937 random(20261214);
  std::vector<SearchItem> apps, panes;
  // Titles run through one, two and three words: app:0 has one, app:2 three, app:3 one again.
  // Titles may repeat; the ids do not.
  for (int i = 0; i < 1000; ++i)
    apps.push_back(row("app:" + std::to_string(i), phrase(random, 1 + i % 3), ItemKind::application));
  for (int i = 0; i < 300; ++i)
    panes.push_back(row("pane:" + std::to_string(i), phrase(random, 2), ItemKind::systemSetting));
  // Passed without a move, since the query keys below still read apps.
  engine.setApplications(apps);
  engine.setSystemSettings(panes);

  std::vector<Workflow> workflows;
  for (int i = 0; i < 100; ++i) {
    Workflow workflow;
    workflow.id = "W" + std::to_string(i);
    workflow.name = phrase(random, 2);
    workflow.nodes.push_back(WorkflowNode{
        "k",
        {},
        NodeKind(NodeKind::Keyword{"kw" + std::to_string(i), phrase(random, 2), "", ArgumentRequirement::optional}),
        ""});
    workflows.push_back(std::move(workflow));
  }
  engine.setWorkflows(workflows);

  std::vector<SnippetCollection> collections(5);
  for (int c = 0; c < 5; ++c) {
    collections[c].name = "Collection " + std::to_string(c);
    collections[c].prefix = ";";
    for (int s = 0; s < 100; ++s) {
      Snippet snippet;
      snippet.name = phrase(random, 2);
      // Numbers run on across collections, so keywords stay distinct: collection 2, snippet 7
      // gives "s207".
      snippet.keyword = "s" + std::to_string(c * 100 + s);
      snippet.content = phrase(random, 30);
      collections[c].snippets.push_back(std::move(snippet));
    }
  }
  engine.setSnippets(collections);

  std::vector<ClipboardItem> clipboard;
  const Date now = Date::now();
  for (int i = 0; i < 200; ++i) {
    ClipboardItem entry;
    entry.id = "C" + std::to_string(i);
    entry.text = phrase(random, 1 + i % 40).substr(0, 300);
    // One entry per hour going back, newest first, so the five pinned ones are also the newest.
    entry.date = now.adding(-3600.0 * i);
    entry.pinned = i < 5;
    clipboard.push_back(std::move(entry));
  }
  engine.setClipboard(clipboard);

  // 4,000 query keys: beginnings of titles picked over the last two months, each key
  // made distinct by a number.
  for (int i = 0; i < 4000; ++i) {
    const SearchItem& app = apps[random() % apps.size()];
    std::string query = phrase(random, 1 + i % 2);
    // Keeps at least one character: for "Visual", a remainder of 2 modulo 6 leaves "Vis". A phrase
    // has at least one word, so the modulus is not zero.
    query.resize(1 + random() % query.size());
    // Ages are whole days from 0 to 59, counted back from the time of the run.
    knowledgeBase->record(query + "#" + std::to_string(i), app.id, now.adding(-86400.0 * (random() % 60)));
  }
}

}  // namespace vesk::bench
