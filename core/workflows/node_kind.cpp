/*
 * Answers what can be asked of a node kind without running it. Names, titles, symbols and
 * categories come from one constant table, indexed by the position of the alternative the payload
 * holds, while ports and keywords depend on the alternative's type. The case names and the default
 * kinds are built on first use and then shared by reference for the rest of the program.
 */
#include "workflows/node_kind.hpp"

namespace vesk {
namespace {

// The views point at string literals, so the accessors can return them by value and they stay
// valid after the node is gone.
struct KindFacts {
  std::string_view caseName;
  std::string_view title;
  std::string_view symbolName;
  NodeKind::Category category;
};

// In case order, one line per alternative of NodeKind::Payload.
constexpr std::array<KindFacts, NodeKind::kCaseCount> kFacts{{
    {"keyword", "Keyword", "textformat", NodeKind::Category::input},
    {"hotkey", "Hotkey", "keyboard", NodeKind::Category::input},
    {"scriptFilter", "Script Filter", "line.3.horizontal.decrease.circle", NodeKind::Category::input},
    {"listFilter", "List Filter", "list.bullet", NodeKind::Category::input},
    {"openURL", "Open URL", "globe", NodeKind::Category::action},
    {"openFile", "Open File", "doc", NodeKind::Category::action},
    {"revealInFinder", "Show in Folder", "folder", NodeKind::Category::action},
    {"runScript", "Run Script", "terminal", NodeKind::Category::action},
    {"copyToClipboard", "Copy to Clipboard", "doc.on.clipboard", NodeKind::Category::action},
    {"notification", "Post Notification", "bell", NodeKind::Category::action},
    {"largeType", "Large Type", "textformat.size.larger", NodeKind::Category::action},
    {"setVariable", "Set Variable", "x.squareroot", NodeKind::Category::utility},
    {"replaceQuery", "Replace Query", "arrow.triangle.2.circlepath", NodeKind::Category::utility},
    {"condition", "Condition", "arrow.triangle.branch", NodeKind::Category::utility},
}};

// The variant index is the row number: OpenURL is alternative 4 and gets the fifth row, "openURL".
// The compiler does not check that the two orders agree, so a kind added to or moved in Payload
// needs the same change in kFacts.
const KindFacts& factsOf(const NodeKind& kind) { return kFacts[kind.payload.index()]; }

}  // namespace

std::string_view NodeKind::caseName() const { return factsOf(*this).caseName; }
std::string_view NodeKind::title() const { return factsOf(*this).title; }
std::string_view NodeKind::symbolName() const { return factsOf(*this).symbolName; }
NodeKind::Category NodeKind::category() const { return factsOf(*this).category; }

std::vector<std::string> NodeKind::outputPorts() const {
  if (as<Condition>()) return {"true", "false"};
  return {"out"};
}

// A hotkey is an input kind too but has no keyword, so it gives nothing, whereas a keyword kind
// left blank gives an empty string; callers must tell the two apart.
std::optional<std::string> NodeKind::keywordValue() const {
  if (const auto* keyword = as<Keyword>()) return keyword->keyword;
  if (const auto* filter = as<ScriptFilter>()) return filter->keyword;
  if (const auto* list = as<ListFilter>()) return list->keyword;
  return std::nullopt;
}

const std::array<std::string_view, NodeKind::kCaseCount>& NodeKind::caseNames() {
  static const auto names = [] {
    std::array<std::string_view, kCaseCount> out{};
    // Copied from kFacts, so these names cannot drift from what caseName() returns.
    for (std::size_t i = 0; i < kCaseCount; ++i) out[i] = kFacts[i].caseName;
    return out;
  }();
  return names;
}

const std::vector<NodeKind>& NodeKind::defaults() {
  // Each element converts to NodeKind through its constructor from a case's fields. The order is
  // kept by hand to match Payload, and the list is shared and const, so a node to be edited starts
  // from a copy.
  static const std::vector<NodeKind> kinds{
      Keyword{"", "", "", ArgumentRequirement::optional},
      Hotkey{std::nullopt, HotkeyInput::none},
      ScriptFilter{"", "", ScriptLanguage::bash, std::string(kDefaultFilterScript), ArgumentRequirement::optional},
      ListFilter{"", "", {}},
      OpenURL{"https://www.example.com/search?q={query}"},
      OpenFile{"", ""},
      RevealInFinder{"{query}"},
      RunScript{ScriptLanguage::bash, "echo -n \"$1\""},
      CopyToClipboard{"{query}", false},
      Notification{"Vesk Launcher", "{query}"},
      LargeType{"{query}"},
      SetVariable{"name", "{query}"},
      ReplaceQuery{"{query}"},
      Condition{"{query}", ConditionOperator::isNotEmpty, ""},
  };
  return kinds;
}

}  // namespace vesk
