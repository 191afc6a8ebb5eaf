// The snippet tools: agents add snippets to a collection of their own, always disabled and
// awaiting review, and may change or delete only the snippets agents made.
#include <algorithm>

#include "agents/agent_tools.hpp"
#include "content/snippet_template.hpp"
#include "content/template_date_format.hpp"
#include "foundation/text.hpp"
#include "foundation/uuid.hpp"

namespace vesk {

using nlohmann::json;

namespace {

// Tests decoded scalars instead of bytes, so a character of several bytes is judged as a whole.
// Empty text gives false, which is why callers check for an empty keyword themselves.
bool holdsWhitespace(const std::string& text) {
  auto scalars = text::scalars(text);
  return std::any_of(scalars.begin(), scalars.end(), text::scalarIsWhitespace);
}

// These values matter only when the collection is first made. createSnippet() looks it up by its
// fixed id afterwards, so a stored collection whose name or prefix has changed is used as it
// stands. The collection is enabled, and each new snippet is held back by its own flag.
SnippetCollection agentCollection() {
  SnippetCollection collection;
  collection.id = AgentTools::agentCollectionID;
  collection.name = "From AI Agents";
  collection.prefix = ";";
  collection.suffix = "";
  collection.isEnabled = true;
  return collection;
}

// With the prefix ";", the keyword "addr" and an empty suffix this gives ";addr".
std::string typedText(const SnippetCollection& collection, const std::string& keyword) {
  return collection.prefix + keyword + collection.suffix;
}

// Both pointers refer into the lists being searched, so they hold only inside the modify() body
// and only until one of those vectors grows or shrinks.
struct SnippetPlace {
  SnippetCollection* collection;
  Snippet* snippet;
};

// The loops must bind by reference, as a copied element would leave the returned pointers
// dangling. The collection is returned too because deleteSnippet() erases from its vector.
std::optional<SnippetPlace> findSnippet(std::vector<SnippetCollection>& collections, const std::string& id) {
  for (auto& collection : collections)
    for (auto& snippet : collection.snippets)
      if (snippet.id == id) return SnippetPlace{&collection, &snippet};
  return std::nullopt;
}

// Calling dump() on a string would keep the JSON quotes, so strings are taken out directly. Other
// values use their JSON form: 3 becomes "3" and true becomes "true".
std::string plainText(const json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

}  // namespace

json AgentTools::snippetSummary(const Snippet& snippet, const SnippetCollection& collection) {
  return json{{"id", snippet.id},
              {"name", snippet.name},
              {"keyword", snippet.keyword},
              {"type", collection.expansionText(snippet).value_or("")},
              {"content", snippet.content},
              {"enabled", snippet.isEnabled},
              {"autoExpand", snippet.autoExpands},
              {"pendingReview", snippet.pendingReview},
              {"createdByAgent", snippet.createdByAgent}};
}

json AgentTools::collectionSummary(const SnippetCollection& collection) {
  // Starting from an explicit array makes an empty collection print as [] and not as null.
  json snippets = json::array();
  for (const auto& snippet : collection.snippets) snippets.push_back(snippetSummary(snippet, collection));
  return json{{"id", collection.id},
              {"name", collection.name},
              {"prefix", collection.prefix},
              {"enabled", collection.isEnabled},
              {"snippets", snippets}};
}

// Compares the full typed text and not the bare keyword, so ";" with "addr" clashes with the
// keyword ";addr" in a collection that has no prefix or suffix. Disabled collections and snippets
// do not count, which means agent snippets still awaiting approval raise no clash. The first match
// in list order is returned.
std::optional<std::string> AgentTools::keywordOwner(const std::string& typed,
                                                    const std::vector<SnippetCollection>& collections) {
  for (const auto& collection : collections) {
    if (!collection.isEnabled) continue;
    for (const auto& snippet : collection.snippets) {
      if (snippet.isEnabled && !snippet.keyword.empty() && typedText(collection, snippet.keyword) == typed)
        return snippet.name;
    }
  }
  return std::nullopt;
}

std::string AgentTools::listSnippets() {
  json collections = json::array();
  // The loop runs over a member of the temporary that load() returns, and binding to that member
  // keeps the whole temporary alive until the loop ends.
  for (const auto& collection : store_.load().snippets) collections.push_back(collectionSummary(collection));
  return jsonText(json{{"collections", collections}});
}

// Every refusal comes before modify(), so bad arguments leave the store untouched. A keyword that
// is already in use is no refusal: the snippet is added and the reply carries a note.
std::string AgentTools::createSnippet(const json& arguments) {
  std::string name = requiredString("name", arguments);
  std::string keyword = normalizedKeyword(requiredString("keyword", arguments));
  if (keyword.empty()) throw ToolError(quoted("keyword") + " is required.");
  auto content = arguments.find("content");
  if (content == arguments.end() || !content->is_string() || content->get_ref<const std::string&>().empty())
    throw ToolError(quoted("content") + " is required.");
  if (holdsWhitespace(keyword)) throw ToolError("A keyword can't contain spaces.");
  auto autoExpand = arguments.find("autoExpand");

  Snippet snippet;
  snippet.id = newUUID();
  snippet.name = name;
  snippet.keyword = keyword;
  snippet.content = content->get<std::string>();
  snippet.isEnabled = false;
  // Anything but a JSON boolean counts as not given and yields true.
  snippet.autoExpands = (autoExpand != arguments.end() && autoExpand->is_boolean()) ? autoExpand->get<bool>() : true;
  snippet.createdByAgent = true;
  snippet.pendingReview = true;

  // The body hands back its findings by value because the lists it sees may be copies that do not
  // outlive modify(). The reply is written only after modify() returns, so an error in saving goes
  // to the caller instead of a success message.
  auto [typed, owner] = store_.modify([&](std::vector<Workflow>&, std::vector<SnippetCollection>& collections) {
    auto agents = std::find_if(collections.begin(), collections.end(),
                               [](const SnippetCollection& c) { return c.id == agentCollectionID; });
    if (agents == collections.end()) {
      collections.push_back(agentCollection());
      // push_back() may move the vector's storage, which makes the old iterator invalid, so it is
      // taken anew.
      agents = collections.end() - 1;
    }
    // Uses the stored collection's prefix and suffix, so the reply shows what the user will really
    // type even if they differ from the defaults.
    std::string typedNow = typedText(*agents, keyword);
    auto ownerNow = keywordOwner(typedNow, collections);
    agents->snippets.push_back(snippet);
    return std::pair{typedNow, ownerNow};
  });

  std::string text = "Added snippet " + quoted(name) + " (id " + snippet.id + "); type " + typed +
                     " to expand it once approved.\n"
                     "It is disabled until the user reviews and approves it in Vesk Launcher \xE2\x86\x92 Settings "
                     "\xE2\x86\x92 Snippets.";
  if (owner) text += "\nNote: " + typed + " is already used by " + quoted(*owner) + "; consider another keyword.";
  return text;
}

// Only the id is required. A field that is absent or of the wrong type keeps its stored value, yet
// even a call that changes no field disables the snippet and sends it back to review.
std::string AgentTools::updateSnippet(const json& arguments) {
  std::string id = requiredString("id", arguments);
  std::string name = store_.modify([&](std::vector<Workflow>&, std::vector<SnippetCollection>& collections) {
    // Errors thrown in this body pass through modify(), which then keeps nothing.
    auto place = findSnippet(collections, id);
    if (!place) throw ToolError("No snippet with id " + quoted(id) + ". Use list_snippets.");
    if (!place->snippet->createdByAgent)
      throw ToolError(quoted(place->snippet->name) +
                      " was made by the user; agents can only change snippets they created.");
    Snippet snippet = *place->snippet;  // every check passes before the stored one changes
    if (auto v = arguments.find("name"); v != arguments.end() && v->is_string()) snippet.name = v->get<std::string>();
    if (auto v = arguments.find("keyword"); v != arguments.end() && v->is_string()) {
      std::string keyword = normalizedKeyword(v->get<std::string>());
      if (keyword.empty() || holdsWhitespace(keyword)) throw ToolError("A keyword can't be empty or contain spaces.");
      snippet.keyword = keyword;
    }
    if (auto v = arguments.find("content"); v != arguments.end() && v->is_string())
      snippet.content = v->get<std::string>();
    if (auto v = arguments.find("autoExpand"); v != arguments.end() && v->is_boolean())
      snippet.autoExpands = v->get<bool>();
    // An approval covers only the content the user saw, so each update withdraws it.
    snippet.isEnabled = false;
    snippet.pendingReview = true;
    *place->snippet = std::move(snippet);
    // Read from the stored snippet, since the local copy has just been moved from.
    return place->snippet->name;
  });
  return "Updated snippet " + quoted(name) + ". It is disabled until the user approves the change.";
}

std::string AgentTools::deleteSnippet(const json& arguments) {
  std::string id = requiredString("id", arguments);
  std::string name = store_.modify([&](std::vector<Workflow>&, std::vector<SnippetCollection>& collections) {
    auto place = findSnippet(collections, id);
    if (!place) throw ToolError("No snippet with id " + quoted(id) + ".");
    if (!place->snippet->createdByAgent)
      throw ToolError(quoted(place->snippet->name) +
                      " was made by the user; agents can only delete snippets they created.");
    // Copied before the erase, which destroys this snippet or shifts later ones into its place.
    std::string removed = place->snippet->name;
    auto& snippets = place->collection->snippets;
    // Subtracting data() turns the pointer into an index: for the third snippet it is 2, so
    // begin() + 2 is erased. The collection itself stays, even when this was its last snippet.
    snippets.erase(snippets.begin() + (place->snippet - snippets.data()));
    return removed;
  });
  return "Deleted snippet " + quoted(name) + ".";
}

// Renders the given content without reading or changing the store, so it works for text that has
// not been saved as a snippet. Missing content is treated as empty.
std::string AgentTools::previewSnippet(const json& arguments) {
  auto member = [&](const char* key) { return arguments.is_object() ? arguments.find(key) : arguments.end(); };
  auto contentMember = member("content");
  // Only a view into `arguments`, which outlives every use of it here.
  std::string_view content;
  if (contentMember != arguments.end() && contentMember->is_string())
    content = contentMember->get_ref<const std::string&>();
  SnippetTemplate::Context context;
  context.date = Date::now();
  if (auto fills = member("fills"); fills != arguments.end() && fills->is_object())
    for (auto it = fills->begin(); it != fills->end(); ++it) context.fills[it.key()] = plainText(it.value());
  auto clipboard = member("clipboard");
  // Without a clipboard argument a visible marker is used, and the real clipboard is not read. The
  // literal is split because a hex escape takes in every hex digit after it, so the "c" of
  // "clipboard" would otherwise become part of the escape.
  context.clipboard = (clipboard != arguments.end() && clipboard->is_string()) ? clipboard->get<std::string>()
                                                                               : "\xE2\x80\xB9"
                                                                                 "clipboard\xE2\x80\xBA";
  context.locale = currentLocaleIdentifier();
  context.timeZone = currentTimeZoneIdentifier();

  auto rendered = SnippetTemplate::render(content, context);
  std::string text = std::move(rendered.text);
  if (rendered.cursorOffsetFromEnd) {
    std::size_t offset = *rendered.cursorOffsetFromEnd;
    // An offset of 0 is reported as well, since the test above asks whether there is an offset and
    // not whether it is non-zero.
    text += "\n\n(cursor ends " + std::to_string(offset) + " character" + (offset == 1 ? "" : "s") + " before the end)";
  }
  // Fields are collected from the original content, so a field is listed even when `fills` already
  // gave it a value.
  auto fields = SnippetTemplate::fillFields(content);
  if (!fields.empty()) {
    std::string names;
    for (const auto& field : fields) names += (names.empty() ? "" : ", ") + field.name;
    text += "\n(asks the user for: " + names + ")";
  }
  return text;
}

}  // namespace vesk
