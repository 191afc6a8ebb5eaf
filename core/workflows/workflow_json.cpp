// The file form of workflows. Workflows and nodes read leniently (a missing or null key takes
// its default); connections, positions, list items, kinds and kind fields read strictly, and
// any failure fails the whole file with a DecodeError that names the key path.
//
// Writers that can throw (a position that is not finite) build their object aside and assign
// it to `j` only when complete: a json under construction does not free what it already holds
// when its conversion throws.
#include <cmath>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "foundation/json_read.hpp"
#include "foundation/uuid.hpp"
#include "workflows/workflow.hpp"

namespace vesk {
namespace {

// A DecodeError that knows where in the document it happened.
class KeyPathError : public DecodeError {
 public:
  // The reason is kept apart from the finished message so that `at` can build a new error with a
  // longer path. The base is initialised first, from the still intact strings, and they are moved
  // afterwards.
  KeyPathError(std::string path, std::string reason)
      : DecodeError("At " + path + ": " + reason), path_(std::move(path)), reason_(std::move(reason)) {}
  const std::string& path() const { return path_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string path_;
  std::string reason_;
};

// Runs `read`; a failure inside it is thrown again with `piece` in front of its key path.
template <class Read>
auto at(const std::string& piece, Read&& read) -> decltype(read()) {
  // KeyPathError derives from DecodeError, so it must be caught first; otherwise its whole message
  // would become the reason and the path would start again. Each level adds its piece while the
  // error travels outwards: ".kind", then "[2]", then ".nodes" ends as "At .nodes[2].kind: ...".
  // The JSON library's own exceptions become a KeyPathError here too; other exceptions pass
  // through unchanged.
  try {
    return read();
  } catch (const KeyPathError& e) {
    throw KeyPathError(piece + e.path(), e.reason());
  } catch (const DecodeError& e) {
    throw KeyPathError(piece, e.what());
  } catch (const nlohmann::json::exception& e) {
    throw KeyPathError(piece, e.what());
  }
}

std::string keyPiece(std::string_view key) { return "." + std::string(key); }
std::string indexPiece(std::size_t index) { return "[" + std::to_string(index) + "]"; }

// A null counts as absent, which lets the readers below treat both alike.
bool isPresent(const json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && !it->is_null();
}

template <TabledEnum E>
E enumFromText(const std::string& text, const char* key) {
  if (auto value = fromRawValue<E>(text)) return *value;
  throw DecodeError("\"" + text + "\" is not a known value for \"" + key + "\".");
}

template <TabledEnum E>
E readRequiredEnum(const json& object, const char* key) {
  return enumFromText<E>(readRequired<std::string>(object, key), key);
}

// Reads an array element by element, each under its index in the key path.
template <class T>
std::vector<T> readElements(const json& array, const char* what) {
  // Thrown without a path of its own; the `at` around the call supplies the key, as in ".nodes".
  if (!array.is_array()) throw DecodeError(std::string("Expected a list for ") + what + ".");
  std::vector<T> out;
  out.reserve(array.size());
  // The first element that fails ends the whole read, and the elements already read are dropped
  // with `out`.
  for (std::size_t i = 0; i < array.size(); ++i) out.push_back(at(indexPiece(i), [&] { return array[i].get<T>(); }));
  return out;
}

std::map<std::string, std::string> readTextMap(const json& value) {
  requireObject(value, "\"variables\"");
  std::map<std::string, std::string> out;
  // The variable's name becomes part of the path, so a bad value under "city" is reported at
  // ".variables.city".
  for (auto it = value.begin(); it != value.end(); ++it)
    out[it.key()] = at(keyPiece(it.key()), [&] { return decodeValue<std::string>(*it, "a variable"); });
  return out;
}

// ---- The fields of each kind, under their labels, in one place for reading and writing.

template <class K, class Base>
concept FieldsOf = std::same_as<std::remove_const_t<K>, Base>;

// `K` may be const or not, as FieldsOf strips the const before comparing. One overload therefore
// serves the writer, which visits a const payload, and the reader, which fills a mutable one. The
// labels are the keys in stored files: a changed label makes files written before it unreadable,
// since fields are read strictly.
template <class K, class Visit>
requires FieldsOf<K, NodeKind::Keyword>
void eachField(K& k, Visit&& visit) {
  visit("keyword", k.keyword);
  visit("title", k.title);
  visit("subtitle", k.subtitle);
  visit("argument", k.argument);
}
// `combo` is the one optional field among the kinds: it is left out of the file when empty and may
// be missing when read.
template <class K, class Visit>
requires FieldsOf<K, NodeKind::Hotkey>
void eachField(K& k, Visit&& visit) {
  visit("combo", k.combo);
  visit("input", k.input);
}
template <class K, class Visit>
requires FieldsOf<K, NodeKind::ScriptFilter>
void eachField(K& k, Visit&& visit) {
  visit("keyword", k.keyword);
  visit("title", k.title);
  visit("language", k.language);
  visit("script", k.script);
  visit("argument", k.argument);
}
// There is no "argument" here; the library gives list filters an optional argument when it builds
// their entries.
template <class K, class Visit>
requires FieldsOf<K, NodeKind::ListFilter>
void eachField(K& k, Visit&& visit) {
  visit("keyword", k.keyword);
  visit("title", k.title);
  visit("items", k.items);
}
template <class K, class Visit>
requires FieldsOf<K, NodeKind::OpenURL>
void eachField(K& k, Visit&& visit) { visit("url", k.url); }
template <class K, class Visit>
requires FieldsOf<K, NodeKind::OpenFile>
void eachField(K& k, Visit&& visit) {
  visit("path", k.path);
  visit("appBundleID", k.appBundleID);
}
template <class K, class Visit>
requires FieldsOf<K, NodeKind::RevealInFinder>
void eachField(K& k, Visit&& visit) { visit("path", k.path); }
template <class K, class Visit>
requires FieldsOf<K, NodeKind::RunScript>
void eachField(K& k, Visit&& visit) {
  visit("language", k.language);
  visit("script", k.script);
}
template <class K, class Visit>
requires FieldsOf<K, NodeKind::CopyToClipboard>
void eachField(K& k, Visit&& visit) {
  visit("text", k.text);
  visit("paste", k.paste);
}
template <class K, class Visit>
requires FieldsOf<K, NodeKind::Notification>
void eachField(K& k, Visit&& visit) {
  visit("title", k.title);
  visit("body", k.body);
}
template <class K, class Visit>
requires FieldsOf<K, NodeKind::LargeType>
void eachField(K& k, Visit&& visit) { visit("text", k.text); }
template <class K, class Visit>
requires FieldsOf<K, NodeKind::SetVariable>
void eachField(K& k, Visit&& visit) {
  visit("name", k.name);
  visit("value", k.value);
}
template <class K, class Visit>
requires FieldsOf<K, NodeKind::ReplaceQuery>
void eachField(K& k, Visit&& visit) { visit("value", k.value); }
template <class K, class Visit>
requires FieldsOf<K, NodeKind::Condition>
void eachField(K& k, Visit&& visit) {
  visit("value", k.value);
  visit("op", k.op);
  visit("compareTo", k.compareTo);
}

// The overload is chosen by the field's type. A new field type in `eachField` needs both a
// writeField and a readField, or the templates that visit it do not compile.
void writeField(json& object, const char* label, const std::string& value) { object[label] = value; }
void writeField(json& object, const char* label, bool value) { object[label] = value; }
// Enums are stored by their raw text, so reordering the enumerators does not change what a file
// means.
template <TabledEnum E>
void writeField(json& object, const char* label, E value) {
  object[label] = std::string(rawValue(value));
}
void writeField(json& object, const char* label, const std::optional<KeyCombo>& combo) {
  if (combo) object[label] = *combo;  // written only when a shortcut is recorded
}
void writeField(json& object, const char* label, const std::vector<ListFilterItem>& items) { object[label] = items; }

void readField(const json& object, const char* label, std::string& field) {
  field = readRequired<std::string>(object, label);
}
void readField(const json& object, const char* label, bool& field) { field = readRequired<bool>(object, label); }
template <TabledEnum E>
void readField(const json& object, const char* label, E& field) {
  field = readRequiredEnum<E>(object, label);
}
// The counterpart of the writer that leaves an empty combo out: a missing or null key means no
// shortcut. A key that is present must still read as a KeyCombo, or the file fails.
void readField(const json& object, const char* label, std::optional<KeyCombo>& combo) {
  combo.reset();
  if (isPresent(object, label)) combo = at(keyPiece(label), [&] { return object.at(label).get<KeyCombo>(); });
}
// The list itself is required, but it may be empty. `at` adds the label, so a bad fourth item is
// reported under ".items[3]".
void readField(const json& object, const char* label, std::vector<ListFilterItem>& items) {
  if (!isPresent(object, label)) throw DecodeError(std::string("The key \"") + label + "\" is missing.");
  items = at(keyPiece(label), [&] { return readElements<ListFilterItem>(object.at(label), "\"items\""); });
}

// Starts from a default payload and lets `eachField` fill it, so reading uses the same labels as
// writing. `Index` fixes the payload type at compile time, while the signature is the same for
// each case, which is what lets `readCaseAt` keep them in one table.
template <std::size_t Index>
NodeKind readCase(const json& fields) {
  using Fields = std::variant_alternative_t<Index, NodeKind::Payload>;
  requireObject(fields, "the fields of a node kind");
  Fields out{};
  eachField(out, [&](const char* label, auto& field) { readField(fields, label, field); });
  return NodeKind(std::move(out));
}

// Turns an index known only at run time into a call for a type known at compile time, through a
// table with one reader per payload alternative. The index is not checked here: it must be below
// the length of the index sequence.
template <std::size_t... Index>
NodeKind readCaseAt(std::size_t index, const json& fields, std::index_sequence<Index...>) {
  using Reader = NodeKind (*)(const json&);
  static constexpr Reader readers[] = {&readCase<Index>...};
  return readers[index](fields);
}

}  // namespace

// ---- List items

void to_json(json& j, const ListFilterItem& item) {
  j = json::object();
  j["id"] = item.id;
  j["title"] = item.title;
  j["subtitle"] = item.subtitle;
  j["argument"] = item.argument;
}

void from_json(const json& j, ListFilterItem& item) {
  requireObject(j, "a list item");
  item.id = readRequired<std::string>(j, "id");
  item.title = readRequired<std::string>(j, "title");
  item.subtitle = readRequired<std::string>(j, "subtitle");
  item.argument = readRequired<std::string>(j, "argument");
}

// ---- Kinds: {"<case name>": {fields}}

void to_json(json& j, const NodeKind& kind) {
  // The lambda is generic, so the visit picks the `eachField` overload for whichever payload the
  // kind holds. The fields are gathered first and then nested under the case name, the single key
  // of the written object.
  json fields = json::object();
  std::visit(
      [&](const auto& payload) {
        eachField(payload, [&](const char* label, const auto& field) { writeField(fields, label, field); });
      },
      kind.payload);
  j = json::object();
  j[std::string(kind.caseName())] = std::move(fields);
}

void from_json(const json& j, NodeKind& kind) {
  requireObject(j, "a node kind");
  // Keys that are no case name are ignored and do not count.
  const auto& names = NodeKind::caseNames();
  // The index found here also selects the payload type, so `caseNames()` must list the names in
  // the order of the alternatives of NodeKind::Payload.
  std::size_t found = 0;
  std::size_t caseIndex = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // This tests for the key alone, so unlike `isPresent` it counts a case name whose value is
    // null.
    if (j.contains(std::string(names[i]))) {
      ++found;
      caseIndex = i;
    }
  }
  // No case name and two of them are both refused. `caseIndex` means something only after this
  // check: it is 0 when nothing matched and the last match when several did.
  if (found != 1) throw DecodeError("Invalid number of keys found, expected one.");
  const std::string key(names[caseIndex]);
  kind = at(keyPiece(key),
            [&] { return readCaseAt(caseIndex, j.at(key), std::make_index_sequence<NodeKind::kCaseCount>{}); });
}

// ---- Positions

void to_json(json& j, const CanvasPoint& point) {
  // JSON has no notation for NaN or infinity, and the library would write null in their place, so
  // the position would be lost on the way to the file.
  if (!std::isfinite(point.x) || !std::isfinite(point.y))
    throw std::domain_error("A node position is not a finite number and cannot be written.");
  j = json::object();
  j["x"] = point.x;
  j["y"] = point.y;
}

// A position may be missing from a node, but one that is there needs both coordinates.
void from_json(const json& j, CanvasPoint& point) {
  requireObject(j, "a position");
  point.x = readRequired<double>(j, "x");
  point.y = readRequired<double>(j, "y");
}

// ---- Nodes

void to_json(json& j, const WorkflowNode& node) {
  json out = json::object();
  out["id"] = node.id;
  // This conversion can throw for a position that is not finite, and at that point `j` has not
  // been touched yet.
  out["position"] = node.position;
  out["kind"] = node.kind;
  out["note"] = node.note;
  j = std::move(out);
}

void from_json(const json& j, WorkflowNode& node) {
  requireObject(j, "a node");
  // A node without an id gets a new one on each read, so the id becomes lasting once the workflow
  // is written back. Connections name nodes by id, so none in the file can refer to such a node.
  node.id = isPresent(j, "id") ? at(".id", [&] { return decodeValue<std::string>(j.at("id"), "\"id\""); }) : newUUID();
  // This default differs from CanvasPoint's own 0, 0. It covers a missing position; a malformed
  // one still fails the file.
  node.position = CanvasPoint{80, 80};
  if (isPresent(j, "position")) node.position = at(".position", [&] { return j.at("position").get<CanvasPoint>(); });
  // The kind is the one key of a node without a default, since nothing else in the node tells what
  // it does.
  if (!isPresent(j, "kind")) throw DecodeError("The key \"kind\" is missing.");
  node.kind = at(".kind", [&] { return j.at("kind").get<NodeKind>(); });
  // The default is set before the lenient read, as `node` may hold an older note when it comes in.
  node.note.clear();
  readLenient(j, "note", node.note);
}

// ---- Connections

void to_json(json& j, const WorkflowConnection& connection) {
  j = json::object();
  j["id"] = connection.id;
  j["from"] = connection.from;
  j["fromPort"] = connection.fromPort;
  j["to"] = connection.to;
  j["modifier"] = std::string(rawValue(connection.modifier));
}

// Takes the connection as stored: whether its nodes and port exist, and whether it closes a cycle,
// is not looked at here as `connect` would.
void from_json(const json& j, WorkflowConnection& connection) {
  requireObject(j, "a connection");
  connection.id = readRequired<std::string>(j, "id");
  connection.from = readRequired<std::string>(j, "from");
  connection.fromPort = readRequired<std::string>(j, "fromPort");
  connection.to = readRequired<std::string>(j, "to");
  connection.modifier = readRequiredEnum<ConnectionModifier>(j, "modifier");
}

// ---- Workflows

void to_json(json& j, const Workflow& workflow) {
  json out = json::object();
  out["id"] = workflow.id;
  out["name"] = workflow.name;
  out["summary"] = workflow.summary;
  out["isEnabled"] = workflow.isEnabled;
  out["nodes"] = workflow.nodes;
  out["connections"] = workflow.connections;
  out["variables"] = json(workflow.variables);
  out["createdByAgent"] = workflow.createdByAgent;
  out["pendingReview"] = workflow.pendingReview;
  j = std::move(out);
}

void from_json(const json& j, Workflow& workflow) {
  requireObject(j, "a workflow");
  // Everything is read into a fresh workflow and moved over at the end, so a failure half way
  // leaves the caller's workflow as it was. The fresh object also supplies the defaults for absent
  // keys: enabled, empty lists, no variables.
  Workflow out;
  out.id = isPresent(j, "id") ? at(".id", [&] { return decodeValue<std::string>(j.at("id"), "\"id\""); }) : newUUID();
  // Set before the lenient read, so the name stands when the key is missing or null.
  out.name = "Untitled Workflow";
  readLenient(j, "name", out.name);
  readLenient(j, "summary", out.summary);
  readLenient(j, "isEnabled", out.isEnabled);
  // Lenient towards the key, strict about its content: no "nodes" gives an empty list, but one
  // node that does not read fails the workflow.
  if (isPresent(j, "nodes"))
    out.nodes = at(".nodes", [&] { return readElements<WorkflowNode>(j.at("nodes"), "\"nodes\""); });
  if (isPresent(j, "connections"))
    out.connections =
        at(".connections", [&] { return readElements<WorkflowConnection>(j.at("connections"), "\"connections\""); });
  if (isPresent(j, "variables")) out.variables = at(".variables", [&] { return readTextMap(j.at("variables")); });
  readLenient(j, "createdByAgent", out.createdByAgent);
  readLenient(j, "pendingReview", out.pendingReview);
  workflow = std::move(out);
}

void from_json(const json& j, std::vector<Workflow>& workflows) {
  if (!j.is_array()) throw DecodeError("Expected a list of workflows.");
  // Assigned after the last element has been read, so a bad file leaves the previous list in
  // place. Paths start with the workflow's index, as in "[0].nodes[2].kind".
  workflows = readElements<Workflow>(j, "the workflows");
}

}  // namespace vesk
