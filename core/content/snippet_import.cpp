/*
 * Imports a folder of JSON snippet files as one collection. importCollection reads the keyword
 * prefix and suffix from the property list, then goes through the snippet files in name order,
 * decodes each and converts its placeholders. A file that cannot be read or decoded is passed
 * over; the import fails only when the progress callback stops it or no snippet is left at the
 * end.
 */
#include "content/snippet_import.hpp"

#include <plist/plist.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <system_error>
#include <tuple>
#include <utility>
#include <vector>

#include "content/snippet_import_file.hpp"
#include "foundation/json_read.hpp"
#include "foundation/path_text.hpp"
#include "foundation/text.hpp"

namespace vesk::SnippetImporter {

namespace {

struct KeywordAffixes {
  std::string prefix;
  std::string suffix;
};

std::string stringValue(plist_t dictionary, const char* key) {
  plist_t node = plist_dict_get_item(dictionary, key);
  // A missing key and a value of another type both give an empty string, so a malformed property
  // list does not stop the import.
  if (node == nullptr || plist_get_node_type(node) != PLIST_STRING) return {};
  std::uint64_t length = 0;
  const char* value = plist_get_string_ptr(node, &length);
  // The pointer refers to memory inside the node, so the text is copied while the tree still
  // exists.
  return value ? std::string(value, length) : std::string();
}

// The prefix and suffix from "info.plist" (binary or XML); both empty when the file is missing,
// unreadable or not a dictionary.
KeywordAffixes readAffixes(const std::filesystem::path& folder) {
  auto bytes = readImportedFile(folder / "info.plist");
  if (!bytes || bytes->empty()) return {};
  plist_t root = nullptr;
  plist_from_memory(bytes->data(), static_cast<std::uint32_t>(bytes->size()), &root);
  // Takes over the tree so that each return below frees it. When parsing failed root is still
  // null, and unique_ptr does not call its deleter for null.
  std::unique_ptr<void, void (*)(plist_t)> owner(root, plist_free);
  if (root == nullptr || plist_get_node_type(root) != PLIST_DICT) return {};
  return {stringValue(root, "snippetkeywordprefix"), stringValue(root, "snippetkeywordsuffix")};
}

struct Entry {
  std::string sortKey;  // the name, canonically composed
  std::string name;
};

// The folder's top-level entries, hidden ones included, ordered by name (Unicode scalar
// values after canonical composition); empty when the folder cannot be listed.
std::vector<Entry> sortedEntries(const std::filesystem::path& folder) {
  std::vector<Entry> entries;
  std::error_code error;
  std::filesystem::directory_iterator it(folder, error);
  if (error) return {};
  for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
    // A failure part way through the listing ends it but keeps the entries found so far.
    if (error) break;
    std::string name = it->path().filename().string();
    // The order inside the braces matters: they are evaluated left to right, so the sort key is
    // made from the name before the name is moved away.
    entries.push_back({text::nfc(text::validUTF8(name)), std::move(name)});
  }
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return std::tie(a.sortKey, a.name) < std::tie(b.sortKey, b.name); });
  return entries;
}

// The extension is compared in lower case, so "A.JSON" counts too.
bool isSnippetFile(const std::string& name) { return text::lowercased(path::pathExtension(name)) == "json"; }

// The snippet of one file, or nothing when the file does not hold one.
std::optional<Snippet> decodeSnippet(const std::string& bytes) {
  try {
    json root = parseJson(bytes);
    requireObject(root, "the snippet file");
    auto body = root.find("alfredsnippet");
    if (body == root.end() || body->is_null()) return std::nullopt;
    requireObject(*body, "\"alfredsnippet\"");

    // The one field a snippet cannot do without: if it is missing, the DecodeError caught below
    // drops the file.
    auto content = readRequired<std::string>(*body, "snippet");
    std::optional<std::string> uid, name, keyword;
    std::optional<bool> dontAutoExpand;
    readLenient(*body, "uid", uid);
    readLenient(*body, "name", name);
    readLenient(*body, "keyword", keyword);
    readLenient(*body, "dontautoexpand", dontAutoExpand);

    Snippet snippet;
    // Without a uid the snippet keeps the fresh UUID from its default member.
    if (uid) snippet.id = *uid;
    // The keyword stands in for a missing name, and "Snippet" for both. A name that is present but
    // empty is kept as it is.
    snippet.name = name ? *name : keyword ? *keyword : "Snippet";
    snippet.keyword = keyword.value_or("");
    snippet.content = convertPlaceholders(content);
    snippet.isEnabled = true;
    // An empty optional differs from true, so a file that lacks the key gives a snippet that
    // expands while typing.
    snippet.autoExpands = dontAutoExpand != true;
    snippet.createdByAgent = false;
    snippet.pendingReview = false;
    return snippet;
  } catch (const DecodeError&) {
    return std::nullopt;
  }
}

}  // namespace

ImportError::ImportError(Kind kind)
    : std::runtime_error(kind == Kind::stopped ? "The import was stopped."
                                               : "The folder holds no snippets that could be imported."),
      kind_(kind) {}

SnippetCollection importCollection(const std::filesystem::path& folder, const std::string& name,
                                   const ReadProgress& progress) {
  KeywordAffixes affixes = readAffixes(folder);

  std::vector<Entry> entries = sortedEntries(folder);
  // Filtered before the loop, so the total passed to `progress` counts snippet files and not
  // info.plist or other entries.
  std::erase_if(entries, [](const Entry& entry) { return !isSnippetFile(entry.name); });
  std::vector<Snippet> snippets;
  for (std::size_t read = 0; read < entries.size(); ++read) {
    if (auto bytes = readImportedFile(folder / entries[read].name)) {
      if (auto snippet = decodeSnippet(*bytes)) snippets.push_back(std::move(*snippet));
    }
    // Reported after each file, skipped ones included, from 1 up to the total. A false answer
    // throws away the snippets gathered so far, even after the last file.
    if (progress && !progress(read + 1, entries.size())) throw ImportError(ImportError::Kind::stopped);
  }
  // Also reached when the folder could not be listed, since sortedEntries then returns nothing.
  if (snippets.empty()) throw ImportError(ImportError::Kind::noSnippets);

  SnippetCollection collection;
  collection.name = name;
  collection.prefix = std::move(affixes.prefix);
  collection.suffix = std::move(affixes.suffix);
  collection.isEnabled = true;
  collection.excludedBundleIDs.clear();
  collection.snippets = std::move(snippets);
  return collection;
}

// Reduces a clipboard placeholder with an argument to the plain one and leaves other text alone.
// In "a{clipboard:0}b" the match starts at 1 and closes at 13; those 13 characters become the 11
// of "{clipboard}", and the search goes on at 12, the "b".
std::string convertPlaceholders(std::string_view text) {
  static constexpr std::string_view kOpening = "{clipboard:";
  static constexpr std::string_view kPlain = "{clipboard}";
  std::string result(text);
  std::size_t from = 0;
  for (;;) {
    std::size_t start = result.find(kOpening, from);
    if (start == std::string::npos) break;
    std::size_t end = result.find('}', start + kOpening.size());
    // An opening without a closing brace is kept as typed, and no later one can be closed either,
    // so the loop ends.
    if (end == std::string::npos) break;
    result.replace(start, end - start + 1, kPlain);
    from = start + kPlain.size();
  }
  return result;
}

}  // namespace vesk::SnippetImporter
