#pragma once
// Snippets: named template texts that expand from a typed keyword, grouped in collections
// that share a keyword prefix and suffix. Stored as the JSON array of collections in
// "snippets.json".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/json_read.hpp"

#include "foundation/uuid.hpp"

namespace vesk {

struct Snippet {
  std::string id = newUUID();
  std::string name;
  std::string keyword;  // typed without the collection's prefix and suffix; empty never expands
  std::string content;  // template text
  bool isEnabled = true;
  bool autoExpands = true;  // expands while typing; otherwise only inserted on request
  bool createdByAgent = false;
  bool pendingReview = false;

  bool operator==(const Snippet&) const = default;
};

struct SnippetCollection {
  std::string id = newUUID();
  std::string name = "Snippets";
  std::string prefix;
  std::string suffix;
  bool isEnabled = true;
  std::vector<std::string> excludedBundleIDs;  // applications where these snippets never expand
  std::vector<Snippet> snippets;

  // What the user types to expand `snippet`: prefix + keyword + suffix; nothing when the
  // keyword is empty.
  std::optional<std::string> expansionText(const Snippet& snippet) const;

  // The collection a new data folder starts with; built once and shared.
  static const SnippetCollection& starter();

  bool operator==(const SnippetCollection&) const = default;
};

void to_json(nlohmann::json& j, const Snippet& snippet);
void from_json(const nlohmann::json& j, Snippet& snippet);
void to_json(nlohmann::json& j, const SnippetCollection& collection);
void from_json(const nlohmann::json& j, SnippetCollection& collection);
// "snippets.json" read snippet by snippet, so that a long file never stands in memory as one
// whole document; the collections and any error are those of reading it whole.
std::vector<SnippetCollection> decodeDocument(std::string_view bytes, DocumentOf<std::vector<SnippetCollection>>);

}  // namespace vesk
