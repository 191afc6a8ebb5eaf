/*
 * Converts a clipboard entry to and from JSON, hashes it, and derives its launcher row's id and
 * title. The hash and both JSON functions list the fields by hand, while the defaulted operator==
 * picks up a new field by itself, so a field added to the struct has to be added here too. The
 * kind travels as its raw text, which clipboardKindFromRawValue turns back into the enum.
 */
#include "content/clipboard_item.hpp"

#include "content/clipboard_lines.hpp"
#include "foundation/hash_combine.hpp"
#include "foundation/json_read.hpp"
#include "foundation/text.hpp"

namespace vesk {

namespace {

void writeIfSet(nlohmann::json& j, const char* key, const std::optional<std::string>& value) {
  if (value) j[key] = *value;
}

}  // namespace

std::string ClipboardItem::searchID() const { return "clip:" + id; }

std::string ClipboardItem::firstLine() const {
  auto lines = clipboardLines(text);
  // Text that is empty or holds nothing but line feeds has no lines, and front() on an empty
  // vector is undefined, so the text itself is used. "\n  a\t\nb" gives "a".
  return text::trimmedSpacesAndTabs(lines.empty() ? text : lines.front());
}

std::size_t hashValue(const ClipboardItem& item) {
  std::size_t seed = 0;
  hashCombine(seed, item.id);
  hashCombine(seed, item.kind);
  hashCombine(seed, item.text);
  hashCombine(seed, item.imageFile);
  hashCombine(seed, item.sourceApp);
  hashCombine(seed, item.sourceBundleID);
  hashCombine(seed, item.date.secondsSince1970);
  hashCombine(seed, item.pinned);
  return seed;
}

void to_json(nlohmann::json& j, const ClipboardItem& item) {
  j = nlohmann::json::object();
  j["id"] = item.id;
  j["kind"] = std::string(rawValue(item.kind));
  j["text"] = item.text;
  writeIfSet(j, "imageFile", item.imageFile);
  writeIfSet(j, "sourceApp", item.sourceApp);
  writeIfSet(j, "sourceBundleID", item.sourceBundleID);
  j["date"] = item.date;
  j["pinned"] = item.pinned;
}

void from_json(const nlohmann::json& j, ClipboardItem& item) {
  requireObject(j, "a clipboard entry");
  // Decoded into a local first: when a read below throws, the caller's item keeps its old value.
  ClipboardItem decoded;
  decoded.id = readRequired<std::string>(j, "id");
  auto kindText = readRequired<std::string>(j, "kind");
  auto kind = clipboardKindFromRawValue(kindText);
  // An unknown kind rejects the entry rather than falling back to plain text.
  if (!kind) throw DecodeError("\"" + kindText + "\" is not a kind of clipboard entry.");
  decoded.kind = *kind;
  decoded.text = readRequired<std::string>(j, "text");
  readLenient(j, "imageFile", decoded.imageFile);
  readLenient(j, "sourceApp", decoded.sourceApp);
  readLenient(j, "sourceBundleID", decoded.sourceBundleID);
  decoded.date = readRequired<Date>(j, "date");
  decoded.pinned = readRequired<bool>(j, "pinned");
  item = std::move(decoded);
}

}  // namespace vesk
