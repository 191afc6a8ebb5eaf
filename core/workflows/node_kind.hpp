#pragma once
// What a workflow node is and does: fourteen kinds, each with its own fields.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/key_combo.hpp"
#include "workflows/condition_operator.hpp"
#include "workflows/enum_table.hpp"
#include "workflows/node_field_options.hpp"
#include "workflows/script_language.hpp"

namespace vesk {

// One fixed row of a list filter.
struct ListFilterItem {
  std::string id;
  std::string title;
  std::string subtitle;
  std::string argument;
  bool operator==(const ListFilterItem&) const = default;
};

// The fields of each node kind.
namespace NodeFields {

// Input kinds: a run starts at them and nothing connects into them.
struct Keyword {
  std::string keyword;
  std::string title;
  std::string subtitle;
  ArgumentRequirement argument{};
  bool operator==(const Keyword&) const = default;
};
struct Hotkey {
  std::optional<KeyCombo> combo;  // absent until a shortcut is recorded
  HotkeyInput input{};
  bool operator==(const Hotkey&) const = default;
};
struct ScriptFilter {
  std::string keyword;
  std::string title;
  ScriptLanguage language{};
  std::string script;
  ArgumentRequirement argument{};
  bool operator==(const ScriptFilter&) const = default;
};
struct ListFilter {
  std::string keyword;
  std::string title;
  std::vector<ListFilterItem> items;
  bool operator==(const ListFilter&) const = default;
};

// Action kinds. Their texts are templates the runner expands ("{query}", variables).
struct OpenURL {
  std::string url;
  bool operator==(const OpenURL&) const = default;
};
struct OpenFile {
  std::string path;
  std::string appBundleID;  // empty: the default application
  bool operator==(const OpenFile&) const = default;
};
struct RevealInFinder {
  std::string path;
  bool operator==(const RevealInFinder&) const = default;
};
struct RunScript {
  ScriptLanguage language{};
  std::string script;
  bool operator==(const RunScript&) const = default;
};
struct CopyToClipboard {
  std::string text;
  bool paste = false;
  bool operator==(const CopyToClipboard&) const = default;
};
struct Notification {
  std::string title;
  std::string body;
  bool operator==(const Notification&) const = default;
};
struct LargeType {
  std::string text;
  bool operator==(const LargeType&) const = default;
};

// Utility kinds.
struct SetVariable {
  std::string name;
  std::string value;
  bool operator==(const SetVariable&) const = default;
};
struct ReplaceQuery {
  std::string value;
  bool operator==(const ReplaceQuery&) const = default;
};
struct Condition {
  std::string value;
  ConditionOperator op{};
  std::string compareTo;
  bool operator==(const Condition&) const = default;
};

}  // namespace NodeFields

struct NodeKind {
  // The palette groups; never stored.
  enum class Category { input, action, utility };

  using Keyword = NodeFields::Keyword;
  using Hotkey = NodeFields::Hotkey;
  using ScriptFilter = NodeFields::ScriptFilter;
  using ListFilter = NodeFields::ListFilter;
  using OpenURL = NodeFields::OpenURL;
  using OpenFile = NodeFields::OpenFile;
  using RevealInFinder = NodeFields::RevealInFinder;
  using RunScript = NodeFields::RunScript;
  using CopyToClipboard = NodeFields::CopyToClipboard;
  using Notification = NodeFields::Notification;
  using LargeType = NodeFields::LargeType;
  using SetVariable = NodeFields::SetVariable;
  using ReplaceQuery = NodeFields::ReplaceQuery;
  using Condition = NodeFields::Condition;

  // The alternatives in case order; the order is part of the file format's case names.
  using Payload = std::variant<Keyword, Hotkey, ScriptFilter, ListFilter, OpenURL, OpenFile, RevealInFinder, RunScript,
                               CopyToClipboard, Notification, LargeType, SetVariable, ReplaceQuery, Condition>;
  static constexpr std::size_t kCaseCount = std::variant_size_v<Payload>;
  template <class Fields>
  static constexpr bool IsAlternative = []<std::size_t... I>(std::index_sequence<I...>) {
    return (std::is_same_v<Fields, std::variant_alternative_t<I, Payload>> || ...);
  }
  (std::make_index_sequence<kCaseCount>{});

  Payload payload;

  NodeKind() = default;
  // A kind from the fields of one of its cases: NodeKind(NodeKind::OpenURL{"https://..."}).
  template <class Fields>
  requires IsAlternative<std::remove_cvref_t<Fields>> NodeKind(Fields&& fields)
      : payload(std::forward<Fields>(fields)) {}

  template <class Fields>
  const Fields* as() const {
    return std::get_if<Fields>(&payload);
  }
  template <class Fields>
  Fields* as() {
    return std::get_if<Fields>(&payload);
  }

  // The case name, also the key the kind is stored under ("keyword", "openURL", ...).
  std::string_view caseName() const;
  std::string_view title() const;
  std::string_view symbolName() const;
  Category category() const;
  // ["true", "false"] for a condition, ["out"] for every other kind.
  std::vector<std::string> outputPorts() const;
  // The keyword of a keyword, script-filter or list-filter kind (even when empty); nothing
  // for every other kind.
  std::optional<std::string> keywordValue() const;

  // The fourteen palette kinds with their default fields, in case order; built once.
  static const std::vector<NodeKind>& defaults();
  // The case names in case order.
  static const std::array<std::string_view, kCaseCount>& caseNames();

  bool operator==(const NodeKind&) const = default;
};

template <>
struct EnumTable<NodeKind::Category> {
  static constexpr std::array<EnumCase<NodeKind::Category>, 3> cases{{
      {NodeKind::Category::input, "input", "Inputs"},
      {NodeKind::Category::action, "action", "Actions"},
      {NodeKind::Category::utility, "utility", "Utilities"},
  }};
};

// The script a new script filter starts with: run by zsh it prints one row echoing the query.
inline constexpr std::string_view kDefaultFilterScript =
    "# Prints result items as script-filter JSON (items, title, subtitle, arg); $1 is the query.\n"
    "cat <<JSON\n"
    "{\"items\": [\n"
    "  {\"title\": \"You typed: $1\", \"subtitle\": \"Enter to continue\", \"arg\": \"$1\"}\n"
    "]}\n"
    "JSON";

// The file form (see workflow_json.cpp).
void to_json(nlohmann::json& j, const ListFilterItem& item);
void from_json(const nlohmann::json& j, ListFilterItem& item);
void to_json(nlohmann::json& j, const NodeKind& kind);
void from_json(const nlohmann::json& j, NodeKind& kind);

}  // namespace vesk
