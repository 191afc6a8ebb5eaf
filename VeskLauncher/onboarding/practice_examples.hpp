#pragma once
// The example queries under the first-run window's practice field (first an application
// this machine has, then five fixed ones), and the tests that tell whether something the
// user typed counts as trying one of them. Pure; any thread.
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/session_abilities.hpp"
#include "search/item_catalog.hpp"

namespace vesk {

struct PracticeExample {
  std::string query;   // what the example types into the field; also its identity
  std::string detail;  // what the launcher does with it
  bool operator==(const PracticeExample&) const = default;
};

// The application the first example opens, as the launcher's application index holds it.
struct PracticeApplication {
  std::string bundleID;
  std::string name;
  // Its name's first three characters in lower case: what the example types.
  std::string query() const;
  bool operator==(const PracticeApplication&) const = default;
};

// The snippet example's query: in a Wayland session, trying it is what the snippets step asks.
inline constexpr const char* kPracticeSnippet = ";date";

// Terminals looked for after the default web browser and file manager, best known first.
extern const std::vector<std::string> kPracticeTerminals;

// The first of `candidates` (bundle ids, in order) whose desktop entry the application index
// holds; nothing when the index holds none of them.
std::optional<PracticeApplication> practiceApplication(const std::vector<std::string>& candidates,
                                                       const ItemCatalog& applications);

// In list order, which is also the order the tried test walks them: the application's
// example when there is one, then the five fixed ones. The snippet's says where its keyword
// expands in this session (`keywords`).
std::vector<PracticeExample> practiceExamples(const std::optional<PracticeApplication>& application,
                                              SessionAbilities::Keywords keywords);

// What a snippet keyword does once typed, as the practice texts say it in a session whose
// keywords expand as `keywords` says: "Typed in any app, this expands in place".
std::string snippetKeywordReach(SessionAbilities::Keywords keywords);

// Whether `query`, exactly as typed, exercises the example whose query is `example`; a query
// that is none of the fixed examples' is an application's, tried by typing its beginning.
bool matchesExample(std::string_view query, std::string_view example);
// Only digits, white space and . + - * / ( ) ^ %, with a digit followed by an operator.
bool looksLikeArithmetic(std::string_view text);
// Adds the first of `examples` (in list order) that `query` exercises to `tried`; answers
// whether `tried` grew. Nothing is ever removed.
bool markTriedExample(std::set<std::string>& tried, std::string_view query,
                      const std::vector<PracticeExample>& examples);

}  // namespace vesk
