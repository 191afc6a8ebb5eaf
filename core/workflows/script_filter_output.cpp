/*
 * Turns the bytes a script printed into rows, variables and a rerun delay. parse hands a JSON
 * object to readDocument, which calls readItems, readItem and readMods in turn; the small helpers
 * below them return nullopt for a missing or mistyped field, and the caller picks the fallback.
 * Anything else goes to invalidOutput, which builds a single row from the first printed line. The
 * hash functions at the end walk the same fields that equality compares.
 */
#include "workflows/script_filter_output.hpp"

#include <cmath>
#include <functional>

#include <nlohmann/json.hpp>

#include "foundation/c_locale.hpp"
#include "foundation/hash_combine.hpp"
#include "foundation/json_read.hpp"
#include "foundation/json_writer.hpp"
#include "foundation/text.hpp"

namespace vesk {
namespace {

using TextMap = std::map<std::string, std::string>;

// A row's title and subtitle keep at most this many bytes: a script can print megabytes
// where one line of text belongs.
constexpr std::size_t kRowTextBytes = 400;

std::optional<std::string> rowTextAt(const json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return std::nullopt;
  // Borrows the string by reference, so a huge title is not copied whole before it is cut.
  return text::shortened(it->get_ref<const std::string&>(), kRowTextBytes);
}

// Unlike rowTextAt, this returns the string uncut, for values that are passed on and not shown as
// row text.
std::optional<std::string> stringAt(const json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// The decimal text of a floating-point number, a whole number keeping its fraction ("3.0").
std::string numberAsVariable(const json& number) {
  // Integers pass through double too, so 3 and 3.0 both become "3.0". Text that already has a
  // point or an exponent is left alone.
  std::string out = shortestDouble(number.get<double>());
  if (out.find_first_of(".eEn") == std::string::npos) out += ".0";
  return out;
}

// Text from a string, a number or a list of strings (joined by line feeds).
std::optional<std::string> lenientText(const json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number()) return numberText(value);
  if (value.is_array()) {
    // ["a", "b"] becomes "a", a line feed and "b". An empty list gives an empty string, not
    // nullopt, while one element that is not a string rejects the whole list.
    std::string joined;
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (!value[i].is_string()) return std::nullopt;
      if (i > 0) joined += '\n';
      joined += value[i].get_ref<const std::string&>();
    }
    return joined;
  }
  return std::nullopt;
}

// An object whose values are all strings, all numbers or all truth values.
std::optional<TextMap> lenientMap(const json& value) {
  if (!value.is_object()) return std::nullopt;
  // Runs one of json's own type tests on each value; true for an empty object, which has no value
  // to fail it.
  auto all = [&](bool (json::*test)() const noexcept) {
    for (const auto& element : value)
      if (!(element.*test)()) return false;
    return true;
  };
  TextMap out;
  // An empty object passes this first test and yields an empty map. A mixed one such as {"a": "x",
  // "b": 1} fails all three tests and is refused as a whole.
  if (all(&json::is_string)) {
    for (auto it = value.begin(); it != value.end(); ++it) out[it.key()] = it->get<std::string>();
  } else if (all(&json::is_number)) {
    for (auto it = value.begin(); it != value.end(); ++it) out[it.key()] = numberAsVariable(*it);
  } else if (all(&json::is_boolean)) {
    for (auto it = value.begin(); it != value.end(); ++it) out[it.key()] = it->get<bool>() ? "true" : "false";
  } else {
    return std::nullopt;
  }
  return out;
}

// A missing key and an unusable value both give nullopt, so callers cannot tell them apart.
std::optional<TextMap> lenientMapAt(const json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end()) return std::nullopt;
  return lenientMap(*it);
}

std::optional<bool> boolAt(const json& object, const char* key) {
  auto it = object.find(key);
  // Only real JSON truth values count: the string "true" and the number 1 are treated as absent.
  if (it == object.end() || !it->is_boolean()) return std::nullopt;
  return it->get<bool>();
}

ScriptFilterItem::Modifier readModifier(const json& object) {
  ScriptFilterItem::Modifier out;
  if (auto it = object.find("arg"); it != object.end()) out.arg = lenientText(*it);
  out.subtitle = rowTextAt(object, "subtitle");
  out.valid = boolAt(object, "valid");
  // Stays optional, unlike a row's own variables: nullopt means the modifier says nothing, an
  // empty map means it sets an empty one.
  out.variables = lenientMapAt(object, "variables");
  return out;
}

std::map<std::string, ScriptFilterItem::Modifier> readMods(const json& item) {
  auto it = item.find("mods");
  if (it == item.end() || !it->is_object()) return {};
  std::map<std::string, ScriptFilterItem::Modifier> out;
  for (auto entry = it->begin(); entry != it->end(); ++entry) {
    if (!entry->is_object()) return {};  // one bad entry costs the whole map
    out[entry.key()] = readModifier(*entry);
  }
  return out;
}

ScriptFilterItem readItem(const json& object) {
  ScriptFilterItem item;
  item.uid = stringAt(object, "uid");
  item.title = rowTextAt(object, "title").value_or("");
  item.subtitle = rowTextAt(object, "subtitle").value_or("");
  if (auto it = object.find("arg"); it != object.end()) item.arg = lenientText(*it);
  // A row can be performed unless the script says false; a mistyped value also counts as true.
  item.valid = boolAt(object, "valid").value_or(true);
  item.autocomplete = stringAt(object, "autocomplete");
  if (auto icon = object.find("icon"); icon != object.end() && icon->is_object())
    item.iconPath = stringAt(*icon, "path");
  item.variables = lenientMapAt(object, "variables").value_or(TextMap{});
  item.mods = readMods(object);
  item.quicklookURL = stringAt(object, "quicklookurl");
  return item;
}

std::vector<ScriptFilterItem> readItems(const json& document) {
  auto it = document.find("items");
  // A document without a usable list is still accepted and gives no rows; it does not get the
  // invalid JSON row.
  if (it == document.end() || !it->is_array()) return {};
  std::vector<ScriptFilterItem> out;
  out.reserve(it->size());
  for (const auto& element : *it) {
    if (!element.is_object()) return {};  // one bad element costs the whole list
    out.push_back(readItem(element));
  }
  return out;
}

ScriptFilterOutput readDocument(const json& document) {
  ScriptFilterOutput out;
  out.items = readItems(document);
  out.variables = lenientMapAt(document, "variables").value_or(TextMap{});
  if (auto it = document.find("rerun"); it != document.end() && it->is_number()) {
    double seconds = it->get<double>();
    // Clamps to the allowed range: 0 becomes 0.1, 2 stays 2 and 60 becomes 5. A value that is not
    // a number leaves rerun unset.
    out.rerun = seconds <= 0.1 ? 0.1 : (seconds > 5.0 ? 5.0 : seconds);
  }
  return out;
}

// The first non-empty line of what the script printed, cut to a row's length. Only its
// beginning is read: the rest could be megabytes that no row shows. A line feed right after
// a carriage return belongs to the line and does not end it.
std::string firstLine(std::string_view bytes) {
  std::size_t start = bytes.find_first_not_of(" \t\n\v\f\r");
  // Output that is empty or only whitespace ends here, and invalidOutput then shows "No output".
  if (start == std::string_view::npos) return "";
  std::string_view beginning = bytes.substr(start, 2 * kRowTextBytes);
  std::string printed = text::validUTF8(beginning);
  if (beginning.size() < bytes.size() - start) {
    // A scalar split by the cut is no fault of the script's.
    while (!printed.empty() && (static_cast<unsigned char>(printed.back()) & 0x80) != 0) printed.pop_back();
  }
  printed = text::trimmedWhitespaceAndNewlines(printed);
  for (std::size_t i = 0; i < printed.size(); ++i) {
    // The i == 0 test comes first, so printed[i - 1] is never read before the start of the string.
    if (printed[i] == '\n' && (i == 0 || printed[i - 1] != '\r'))
      return text::shortened(printed.substr(0, i), kRowTextBytes);
  }
  return text::shortened(printed, kRowTextBytes);
}

ScriptFilterOutput invalidOutput(std::string_view bytes) {
  std::string line = firstLine(bytes);
  ScriptFilterOutput out;
  out.items.emplace_back("Script filter returned invalid JSON", line.empty() ? "No output" : line, std::nullopt, false);
  return out;
}

void hashCombine(std::size_t& seed, const TextMap& map) {
  // The vesk:: prefix is needed, since this overload hides the outer ones inside the unnamed
  // namespace. Hashing the size first marks where the map ends and the next field begins.
  vesk::hashCombine(seed, map.size());
  for (const auto& [key, value] : map) {
    vesk::hashCombine(seed, key);
    vesk::hashCombine(seed, value);
  }
}

}  // namespace

ScriptFilterItem::ScriptFilterItem(std::string title, std::string subtitle, std::optional<std::string> arg, bool valid)
    : title(std::move(title)), subtitle(std::move(subtitle)), arg(std::move(arg)), valid(valid) {}

// The pointer leads into this item's mods, so it must not outlive the item or a change that
// removes the entry. nullptr means the row's own fields apply.
const ScriptFilterItem::Modifier* ScriptFilterItem::modifier(ConnectionModifier held) const {
  auto find = [&](const char* key) -> const Modifier* {
    auto it = mods.find(key);
    return it == mods.end() ? nullptr : &it->second;
  };
  switch (held) {
    case ConnectionModifier::none: return nullptr;
    case ConnectionModifier::command: return find("cmd");
    case ConnectionModifier::option:
      if (const Modifier* alt = find("alt")) return alt;
      return find("opt");
    case ConnectionModifier::control: return find("ctrl");
    case ConnectionModifier::shift: return find("shift");
  }
  return nullptr;
}

ScriptFilterOutput ScriptFilterOutput::parse(std::string_view bytes) {
  try {
    json document = parseJson(bytes);
    // Valid JSON that is not an object, such as [] or 3, falls through to the invalid row as well.
    if (document.is_object()) return readDocument(document);
  } catch (const std::exception&) {
    // Not JSON: explained by the row below.
  }
  return invalidOutput(bytes);
}

std::size_t hashValue(const ScriptFilterItem::Modifier& modifier) {
  std::size_t seed = 0;
  hashCombine(seed, modifier.arg);
  hashCombine(seed, modifier.subtitle);
  hashCombine(seed, modifier.valid);
  // Hashing presence on its own feeds in a difference between absent variables and an empty map,
  // which == also treats as unequal.
  hashCombine(seed, modifier.variables.has_value());
  if (modifier.variables) hashCombine(seed, *modifier.variables);
  return seed;
}

std::size_t hashValue(const ScriptFilterItem& item) {
  std::size_t seed = 0;
  hashCombine(seed, item.uid);
  hashCombine(seed, item.title);
  hashCombine(seed, item.subtitle);
  hashCombine(seed, item.arg);
  hashCombine(seed, item.valid);
  hashCombine(seed, item.autocomplete);
  hashCombine(seed, item.iconPath);
  hashCombine(seed, item.variables);
  hashCombine(seed, item.mods.size());
  // std::map iterates in key order, so equal items hash alike whatever order their entries were
  // added in.
  for (const auto& [key, modifier] : item.mods) {
    hashCombine(seed, key);
    hashCombine(seed, hashValue(modifier));
  }
  hashCombine(seed, item.quicklookURL);
  return seed;
}

}  // namespace vesk
