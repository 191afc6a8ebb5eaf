/*
 * Builds the starter collection and moves snippets and their collections to and from JSON. A
 * collection's conversion calls the snippet conversion for its list. For the stored document,
 * decodeDocument takes the snippets out while the text is being parsed, decodes them one at a
 * time, and puts them back into their collections by position.
 */
#include "content/snippet.hpp"

#include "foundation/json_read.hpp"

namespace vesk {

std::optional<std::string> SnippetCollection::expansionText(const Snippet& snippet) const {
  // Prefix ";" with keyword "date" and an empty suffix gives ";date". Without this check an empty
  // keyword would leave the bare ";" as the text to type.
  if (snippet.keyword.empty()) return std::nullopt;
  return prefix + snippet.keyword + suffix;
}

namespace {

// The fields not passed in keep their defaults, so a starter snippet is enabled and expands while
// typing.
Snippet starterSnippet(std::string id, std::string name, std::string keyword, std::string content) {
  Snippet snippet;
  snippet.id = std::move(id);
  snippet.name = std::move(name);
  snippet.keyword = std::move(keyword);
  snippet.content = std::move(content);
  return snippet;
}

SnippetCollection makeStarter() {
  SnippetCollection collection;
  // Fixed ids replace the fresh UUIDs of the default members, so the starter collection has the
  // same ids in each run.
  collection.id = "starter";
  collection.name = "Everyday";
  collection.prefix = ";";
  collection.snippets = {
      starterSnippet("starter-date", "Today's date", "date", "{date:d MMMM yyyy}"),
      starterSnippet("starter-iso", "ISO date", "iso", "{isodate}"),
      starterSnippet("starter-time", "Current time", "time", "{time:short}"),
      starterSnippet("starter-shrug", "Shrug", "shrug", "\u00AF\\_(\u30C4)_/\u00AF"),
      starterSnippet("starter-uuid", "New UUID", "uuid", "{uuid}"),
      starterSnippet("starter-reply", "Thanks reply", "ty",
                     "Hi {fill:Name},\n\nThanks for getting in touch. {cursor}\n\nCheers"),
  };
  return collection;
}

}  // namespace

const SnippetCollection& SnippetCollection::starter() {
  static const SnippetCollection collection = makeStarter();
  return collection;
}

void to_json(nlohmann::json& j, const Snippet& snippet) {
  // nlohmann::json turns a braced list of pairs that start with a string into an object, not an
  // array.
  j = nlohmann::json{
      {"id", snippet.id},
      {"name", snippet.name},
      {"keyword", snippet.keyword},
      {"content", snippet.content},
      {"isEnabled", snippet.isEnabled},
      {"autoExpands", snippet.autoExpands},
      {"createdByAgent", snippet.createdByAgent},
      {"pendingReview", snippet.pendingReview},
  };
}

void from_json(const nlohmann::json& j, Snippet& snippet) {
  requireObject(j, "a snippet");
  Snippet decoded;  // every field at its default, with a fresh id
  readLenient(j, "id", decoded.id);
  readLenient(j, "name", decoded.name);
  readLenient(j, "keyword", decoded.keyword);
  readLenient(j, "content", decoded.content);
  readLenient(j, "isEnabled", decoded.isEnabled);
  readLenient(j, "autoExpands", decoded.autoExpands);
  readLenient(j, "createdByAgent", decoded.createdByAgent);
  readLenient(j, "pendingReview", decoded.pendingReview);
  // Assigned last, so a read that throws leaves the caller's snippet unchanged.
  snippet = std::move(decoded);
}

void to_json(nlohmann::json& j, const SnippetCollection& collection) {
  j = nlohmann::json{
      {"id", collection.id},
      {"name", collection.name},
      {"prefix", collection.prefix},
      {"suffix", collection.suffix},
      {"isEnabled", collection.isEnabled},
      {"excludedBundleIDs", collection.excludedBundleIDs},
      {"snippets", collection.snippets},
  };
}

void from_json(const nlohmann::json& j, SnippetCollection& collection) {
  requireObject(j, "a snippet collection");
  // A missing id keeps the fresh UUID made here, so a collection written without one gets a
  // different id each time it is read.
  SnippetCollection decoded;
  readLenient(j, "id", decoded.id);
  readLenient(j, "name", decoded.name);
  readLenient(j, "prefix", decoded.prefix);
  readLenient(j, "suffix", decoded.suffix);
  readLenient(j, "isEnabled", decoded.isEnabled);
  readLenientList(j, "excludedBundleIDs", decoded.excludedBundleIDs);
  readLenientList(j, "snippets", decoded.snippets);
  collection = std::move(decoded);
}

std::vector<SnippetCollection> decodeDocument(std::string_view bytes, DocumentOf<std::vector<SnippetCollection>>) {
  // Filled by the callback while parseJson runs, so it is complete only once that call has
  // returned.
  std::vector<std::vector<Snippet>> taken;  // by the collection's place in the file
  RecordTaking snippets{{"", "snippets"}, [&taken](const std::vector<std::size_t>& positions, json&& record) {
                          // Collections without snippets never reach the callback, so places can
                          // be skipped. If the first snippet belongs to the third collection,
                          // positions[0] is 2 and the list grows to 3, with two empty entries in
                          // front.
                          if (taken.size() <= positions[0]) taken.resize(positions[0] + 1);
                          taken[positions[0]].push_back(decodeValue<Snippet>(record, "\"snippets\""));
                        }};
  auto collections = parseJson(bytes, snippets).get<std::vector<SnippetCollection>>();
  // `taken` ends at the last collection that had a snippet, so it may be shorter than
  // `collections`; the ones beyond it are left as decoded.
  for (std::size_t i = 0; i < taken.size() && i < collections.size(); ++i)
    collections[i].snippets = std::move(taken[i]);
  return collections;
}

}  // namespace vesk
