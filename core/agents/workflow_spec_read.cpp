// Reading a workflow spec. Readers are forgiving about types (a number where a text is
// expected is taken as its decimal text) and exact about names; the first problem ends the
// read with a message that names the node or connection by its position.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "agents/workflow_spec.hpp"
#include "foundation/json_writer.hpp"
#include "foundation/text.hpp"
#include "foundation/uuid.hpp"

namespace vesk::WorkflowSpec {
namespace {

using nlohmann::json;

// The text form of any JSON value: texts as they stand, numbers in decimal, true and false as
// 1 and 0, null as the empty text, objects and arrays as compact JSON.
std::string textOf(const json& value) {
  // Texts are handled before the JSON writer at the end, which would put them in quotes and escape
  // them.
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number()) return numberText(value);
  if (value.is_boolean()) return value.get<bool>() ? "1" : "0";
  if (value.is_null()) return "";
  return writeJson(value, kCompactJson);
}

// A member that must be a real text to count.
std::optional<std::string> stringAt(const json& object, const char* key) {
  // On a value that isn't an object, find gives end(), so a spec that is an array, say, reads as
  // having no members. A member of another type counts as missing too: "name": 5 is no name.
  auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// A field read by the text rule: missing or null gives the fallback.
std::string fieldAt(const json& object, const char* key, std::string_view fallback = "") {
  // An empty text is a given value, not a missing one: "path": "" stays empty even where the
  // fallback is "{query}".
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return std::string(fallback);
  return textOf(*it);
}

// True for true, the numbers 1 and 0 as such, and the texts true, yes and 1 in any case.
bool flagAt(const json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end()) return false;
  if (it->is_boolean()) return it->get<bool>();
  // Any number other than 1 is false, so 2 doesn't switch a flag on, while 1.0 does.
  if (it->is_number()) return it->get<double>() == 1;
  if (it->is_string()) {
    std::string lowered = text::lowercased(it->get<std::string>());
    return lowered == "true" || lowered == "yes" || lowered == "1";
  }
  return false;
}

// The array at `key` when it holds only objects.
std::optional<json> objectsAt(const json& object, const char* key) {
  // One element of another type makes the whole list count as absent: [{...}, 3] gives nullopt,
  // not a list of one. What that means is up to the caller: parse rejects such "nodes" but takes
  // such "connections" as none.
  auto it = object.find(key);
  if (it == object.end() || !it->is_array()) return std::nullopt;
  for (const auto& element : *it)
    if (!element.is_object()) return std::nullopt;
  return *it;
}

// Names separated by ", " for the error messages; the element type just has to be appendable to a
// std::string.
template <class Names>
std::string joined(const Names& names) {
  std::string out;
  for (const auto& name : names) {
    if (!out.empty()) out += ", ";
    out += name;
  }
  return out;
}

// Built from the table that describes the types, so the messages follow when a type is added
// there.
std::string typeList() {
  std::vector<std::string_view> names;
  for (const auto& each : nodeTypes) names.push_back(each.type);
  return joined(names);
}

// The accepted raw values of an enum, taken from its table so that messages list what the lookup
// knows.
template <TabledEnum E>
std::string rawValueList() {
  std::vector<std::string_view> names;
  for (const auto& each : EnumTable<E>::cases) names.push_back(each.rawValue);
  return joined(names);
}

// Maps a language name or one of its short forms to the language: "py" and "python" both give
// python3. The lookup is exact, so the caller must lowercase the name first.
std::optional<ScriptLanguage> languageNamed(const std::string& lowered) {
  static const std::map<std::string, ScriptLanguage, std::less<>> names{
      {"zsh", ScriptLanguage::zsh},
      {"sh", ScriptLanguage::bash},
      {"shell", ScriptLanguage::bash},
      {"bash", ScriptLanguage::bash},
      {"python", ScriptLanguage::python3},
      {"python3", ScriptLanguage::python3},
      {"py", ScriptLanguage::python3},
      {"applescript", ScriptLanguage::appleScript},
      {"osascript", ScriptLanguage::appleScript},
      {"javascript", ScriptLanguage::javaScript},
      {"jxa", ScriptLanguage::javaScript},
      {"js", ScriptLanguage::javaScript},
      {"ruby", ScriptLanguage::ruby},
      {"rb", ScriptLanguage::ruby},
      {"perl", ScriptLanguage::perl},
      {"pl", ScriptLanguage::perl},
  };
  auto it = names.find(lowered);
  if (it == names.end()) return std::nullopt;
  return it->second;
}

// Expects a lowercased name, like languageNamed. The empty text is listed so that "modifier": ""
// means the same as leaving it out.
std::optional<ConnectionModifier> modifierNamed(const std::string& lowered) {
  static const std::map<std::string, ConnectionModifier, std::less<>> names{
      {"", ConnectionModifier::none},           {"none", ConnectionModifier::none},
      {"command", ConnectionModifier::command}, {"cmd", ConnectionModifier::command},
      {"option", ConnectionModifier::option},   {"opt", ConnectionModifier::option},
      {"alt", ConnectionModifier::option},      {"control", ConnectionModifier::control},
      {"ctrl", ConnectionModifier::control},    {"shift", ConnectionModifier::shift},
  };
  auto it = names.find(lowered);
  if (it == names.end()) return std::nullopt;
  return it->second;
}

// Reads the fields of one node object; `label` is "Node N" for the messages.
class NodeReader {
 public:
  // The index counts from 0 and the label from 1: index 0 gives "Node 1".
  NodeReader(const json& node, std::size_t index) : node_(node), label_("Node " + std::to_string(index + 1)) {}

  // Picks the branch by the exact type name, so "Keyword" is unknown. Fields are read one after
  // another and the first bad one throws: a scriptFilter with an unknown language and no script
  // reports the language. A new node type needs a branch here as well as an entry in nodeTypes.
  NodeKind read() {
    auto type = stringAt(node_, "type");
    if (!type) fail(" needs a \"type\". Types: " + typeList() + ".");
    const std::string& name = *type;
    if (name == "keyword") return NodeKind::Keyword{field("keyword"), field("title"), field("subtitle"), argument()};
    if (name == "hotkey") {
      auto combo = shortcut();
      return NodeKind::Hotkey{combo, input()};
    }
    if (name == "scriptFilter") {
      std::string keyword = field("keyword");
      std::string title = field("title");
      // The local variable hides the method of the same name, hence the this->.
      ScriptLanguage language = this->language();
      std::string script = required("script", name);
      return NodeKind::ScriptFilter{keyword, title, language, script, argument()};
    }
    if (name == "listFilter") {
      auto items = listItems();
      std::string keyword = field("keyword");
      return NodeKind::ListFilter{keyword, field("title"), items};
    }
    if (name == "openURL") return NodeKind::OpenURL{required("url", name)};
    if (name == "openFile") {
      std::string path = field("path", "{query}");
      // "appBundleID" is accepted as a second name for "app". When both are given "app" wins, even
      // if it is empty, since the fallback is used just for a missing or null member.
      std::string bundleID = field("appBundleID");
      return NodeKind::OpenFile{path, field("app", bundleID)};
    }
    if (name == "revealInFinder") return NodeKind::RevealInFinder{field("path", "{query}")};
    if (name == "runScript") {
      ScriptLanguage language = this->language();
      return NodeKind::RunScript{language, required("script", name)};
    }
    if (name == "copyToClipboard") {
      std::string text = field("text", "{query}");
      return NodeKind::CopyToClipboard{text, flagAt(node_, "paste")};
    }
    if (name == "notification") {
      std::string title = field("title", "Vesk Launcher");
      return NodeKind::Notification{title, field("body", "{query}")};
    }
    if (name == "largeType") return NodeKind::LargeType{field("text", "{query}")};
    if (name == "setVariable") {
      std::string variable = required("name", name);
      return NodeKind::SetVariable{variable, field("value", "{query}")};
    }
    if (name == "replaceQuery") return NodeKind::ReplaceQuery{field("value")};
    if (name == "condition") {
      // "operator" is looked up first, then "op", then isNotEmpty is assumed. The name isn't
      // lowercased, so its capitals have to be right, as in startsWith.
      std::string op = field("operator", field("op", "isNotEmpty"));
      auto parsed = fromRawValue<ConditionOperator>(op);
      if (!parsed) fail(": unknown operator \"" + op + "\". Use one of: " + rawValueList<ConditionOperator>() + ".");
      std::string value = field("value", "{query}");
      return NodeKind::Condition{value, *parsed, field("compareTo")};
    }
    fail(": unknown type \"" + name + "\". Types: " + typeList() + ".");
  }

 private:
  // The [[noreturn]] is what lets read() end without a return and lets callers use an optional
  // right after the check that fails on an empty one.
  [[noreturn]] void fail(const std::string& rest) const { throw SpecError(label_ + rest); }

  std::string field(const char* key, std::string_view fallback = "") const { return fieldAt(node_, key, fallback); }

  // An empty value is refused just like a missing one. An openURL node in second place without a
  // url gives: Node 2 (openURL) needs a "url".
  std::string required(const char* key, const std::string& type) const {
    std::string value = field(key);
    if (value.empty()) fail(" (" + type + ") needs a \"" + key + "\".");
    return value;
  }

  ArgumentRequirement argument() const {
    auto parsed = fromRawValue<ArgumentRequirement>(text::lowercased(field("argument", "optional")));
    if (!parsed) fail(": argument must be required, optional or none.");
    return *parsed;
  }

  // The spelling as given is kept beside the lowercased one so that the message can quote what the
  // agent wrote.
  ScriptLanguage language() const {
    std::string given = field("language", "bash");
    auto parsed = languageNamed(text::lowercased(given));
    if (!parsed) fail(": unknown language \"" + given + "\". Use one of: " + rawValueList<ScriptLanguage>() + ".");
    return *parsed;
  }

  // No shortcut is allowed and gives a hotkey node without a combination. One that is given must
  // both parse and be usable as a global hotkey.
  std::optional<KeyCombo> shortcut() const {
    std::string given = field("shortcut");
    if (given.empty()) return std::nullopt;
    auto combo = KeyCombo::parse(given);
    if (!combo || !combo->isValidHotkey())
      fail(": can't read shortcut \"" + given +
           "\". Write it like \"cmd+shift+k\" or \"ctrl+opt+space\"; it needs a modifier unless it's an F-key.");
    return combo;
  }

  // Not lowercased, unlike the argument rule, because "selectedText" has a capital that would be
  // lost.
  HotkeyInput input() const {
    auto parsed = fromRawValue<HotkeyInput>(field("input", "none"));
    if (!parsed) fail(": input must be none, selectedText or clipboard.");
    return *parsed;
  }

  // An item's argument comes from "argument", then "arg", then its title: {"title": "Home"} gives
  // "Home", while an added "argument": "" stays empty. Just real texts count here, so "argument":
  // 5 also falls through to the title. Items get new ids on each read.
  std::vector<ListFilterItem> listItems() const {
    std::vector<ListFilterItem> items;
    for (const auto& element : objectsAt(node_, "items").value_or(json::array())) {
      auto argument = stringAt(element, "argument");
      if (!argument) argument = stringAt(element, "arg");
      if (!argument) argument = stringAt(element, "title");
      items.push_back(ListFilterItem{newUUID(), stringAt(element, "title").value_or(""),
                                     stringAt(element, "subtitle").value_or(""), argument.value_or("")});
    }
    return items;
  }

  // A reference, so the node object has to outlive the reader.
  const json& node_;
  std::string label_;
};

// Values follow the text rule: {"n": 3, "on": true} gives "3" and "1", and null gives an empty
// variable. Anything but an object reads as no variables.
std::map<std::string, std::string> variablesOf(const json& spec) {
  std::map<std::string, std::string> out;
  auto it = spec.find("variables");
  if (it == spec.end() || !it->is_object()) return out;
  for (auto member = it->begin(); member != it->end(); ++member) out[member.key()] = textOf(*member);
  return out;
}

// Each node's id: its own when valid and new, else "node" and its position, else a UUID.
std::vector<std::string> nodeIDs(const json& nodes) {
  std::vector<std::string> ids;
  // Captures the list by reference, so it sees the ids added so far in the loop below.
  auto taken = [&](const std::string& id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    std::string id = stringAt(nodes[i], "id").value_or("");
    // Of two nodes with the id "a", the second becomes "node2". If the first node is itself called
    // "node2" and the second has no id, that name is taken as well and the second gets a UUID.
    if (!isValidNodeID(id) || taken(id)) id = "node" + std::to_string(i + 1);
    if (taken(id)) id = newUUID();
    ids.push_back(id);
  }
  return ids;
}

// Adds one connection, whose ends are given in the agent's own ids and translated through idMap to
// the ids the nodes really got. `number` counts from 1 and is used for the messages.
void addConnection(Workflow& workflow, const json& connection, std::size_t number,
                   const std::map<std::string, std::string>& idMap) {
  std::string label = "Connection " + std::to_string(number);
  auto from = stringAt(connection, "from");
  auto to = stringAt(connection, "to");
  if (!from || !to) throw SpecError(label + " needs \"from\" and \"to\" node ids.");
  // Checked before the at() calls below, which would otherwise throw std::out_of_range instead of
  // a SpecError.
  for (const auto* end : {&*from, &*to})
    if (!idMap.contains(*end)) throw SpecError(label + ": no node with id \"" + *end + "\".");
  std::string port = fieldAt(connection, "port", "out");
  std::string modifierName = text::lowercased(fieldAt(connection, "modifier", "none"));
  auto modifier = modifierNamed(modifierName);
  if (!modifier)
    throw SpecError(label + ": unknown modifier \"" + modifierName + "\" (none, command, option, control, shift).");
  // connect answers just yes or no, so the message lists the possible reasons. It names the ends
  // by the agent's ids, not the translated ones.
  if (!workflow.connect(idMap.at(*from), port, idMap.at(*to), *modifier))
    throw SpecError(label + " (" + *from + " \u2192 " + *to + ", port " + port +
                    ") is not allowed: it may point into an input node, use a port the node doesn't have (only "
                    "conditions have \"true\"/\"false\"), repeat another connection, or create a loop.");
}

}  // namespace

bool isValidNodeID(std::string_view id) {
  if (id.empty() || id.size() > 64) return false;
  for (char c : id) {
    // Plain range checks don't depend on the locale, and the bytes of a non-ASCII character fall
    // in none of them, so "é" is refused.
    bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!allowed) return false;
  }
  return true;
}

// The reader lives just for this call, so its reference to the node stays valid.
NodeKind nodeKind(const json& node, std::size_t index) { return NodeReader(node, index).read(); }

// Problems are reported in reading order: the name, the node list, the nodes one by one, then the
// connections. The workflow is a local value, so a throw leaves nothing half-built behind.
Workflow parse(const json& spec, const std::string& id) {
  auto name = stringAt(spec, "name");
  // A name made up of spaces and tabs counts as missing.
  std::string trimmedName = name ? text::trimmedSpacesAndTabs(*name) : "";
  if (trimmedName.empty()) throw SpecError("A workflow needs a \"name\".");
  auto nodes = objectsAt(spec, "nodes");
  if (!nodes || nodes->empty()) throw SpecError("A workflow needs a non-empty \"nodes\" array.");

  Workflow workflow;
  workflow.id = id;
  workflow.name = trimmedName;
  workflow.summary = stringAt(spec, "summary").value_or("");
  workflow.variables = variablesOf(spec);

  std::vector<std::string> ids = nodeIDs(*nodes);
  for (std::size_t i = 0; i < nodes->size(); ++i) {
    const json& node = (*nodes)[i];
    // The position is a placeholder until layout runs at the end.
    workflow.nodes.push_back(
        WorkflowNode{ids[i], CanvasPoint{}, nodeKind(node, i), stringAt(node, "label").value_or("")});
  }

  // The keys are the ids as the agent wrote them, including ones that were replaced: a first node
  // with the id "my node" is stored as "node1", yet connections can still say "my node". When an
  // id is repeated, it leads to the last node that has it. A node without an id gets no key, so no
  // connection can name it.
  std::map<std::string, std::string> idMap;
  for (std::size_t i = 0; i < nodes->size(); ++i)
    if (auto own = stringAt((*nodes)[i], "id")) idMap[*own] = ids[i];

  json connections = objectsAt(spec, "connections").value_or(json::array());
  for (std::size_t i = 0; i < connections.size(); ++i) addConnection(workflow, connections[i], i + 1, idMap);

  // Has to come after the connections, since they decide the columns.
  layout(workflow);
  return workflow;
}

}  // namespace vesk::WorkflowSpec
