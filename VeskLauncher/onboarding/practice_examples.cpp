/*
 * Builds the list of practice examples and decides which of them a typed query counts for.
 * practiceApplication picks an installed application, practiceExamples puts its example ahead of
 * the fixed ones, and markTriedExample walks that list with matchesExample. An example's query
 * text is also its key in the tried set and the literal matchesExample compares, so a fixed query
 * reworded in one place only would fall through to the plain prefix test.
 */
#include "onboarding/practice_examples.hpp"

#include <filesystem>

#include "foundation/key_combo.hpp"
#include "foundation/text.hpp"
#include "foundation/text_pattern.hpp"
#include "search/character_prefix.hpp"

namespace vesk {

namespace {

const PracticeExample kFixedExamples[] = {
    {"' report", "searches files only"},
    {"12*7", "calculates; " + keyText(KeyCode::returnKey) + " copies it"},
    {"clip", "opens your clipboard history"},
    {"~/", "browses your home folder"},
};
// The fixed examples' last, whose words depend on the session.
constexpr const char* kDateSnippet = kPracticeSnippet;

// Lowers only `text`, so `prefix` has to be in lower case already.
bool lowerBegins(std::string_view text, std::string_view prefix) {
  return beginsWithCharacters(text::lowercased(text), prefix);
}

// "org.gnome.Terminal" for ".../applications/org.gnome.Terminal.desktop".
std::string entryID(const std::string& path) { return std::filesystem::path(path).stem().string(); }

}  // namespace

const std::vector<std::string> kPracticeTerminals = {
    "org.gnome.Terminal", "org.gnome.Console", "org.kde.konsole",    "xfce4-terminal", "org.xfce.terminal",
    "mate-terminal",      "lxterminal",        "com.gexperts.Tilix", "debian-xterm",   "xterm",
};

// "Firefox" gives "fir". Lower case matters here because matchesExample lowers the typed text but
// not this query.
std::string PracticeApplication::query() const { return text::lowercased(text::prefixCharacters(name, 3)); }

std::optional<PracticeApplication> practiceApplication(const std::vector<std::string>& candidates,
                                                       const ItemCatalog& applications) {
  // Candidates form the outer loop, so their order decides and the catalog's does not: a later
  // candidate wins only when no row matches an earlier one.
  for (const std::string& candidate : candidates) {
    for (const ItemCatalog::Row& row : applications) {
      const SearchItem& item = row.item;
      if (item.kind == ItemKind::application && item.path && !item.title.empty() && entryID(*item.path) == candidate)
        return PracticeApplication{candidate, item.title};
    }
  }
  return std::nullopt;
}

std::vector<PracticeExample> practiceExamples(const std::optional<PracticeApplication>& application,
                                              SessionAbilities::Keywords keywords) {
  std::vector<PracticeExample> out;
  if (application)
    out.push_back({application->query(), "opens " + application->name + ", and Vesk learns you like it"});
  out.insert(out.end(), std::begin(kFixedExamples), std::end(kFixedExamples));
  using Keywords = SessionAbilities::Keywords;
  // Only the wording differs by session. The query stays the same in each case, so the tried set
  // recognises the example wherever keywords expand.
  switch (keywords) {
    case Keywords::everywhere: out.push_back({kDateSnippet, "expands in any app to today\u2019s date"}); break;
    case Keywords::x11Applications: out.push_back({kDateSnippet, "expands in X11 apps to today\u2019s date"}); break;
    case Keywords::nowhere: out.push_back({kDateSnippet, "inserts today\u2019s date from the panel"}); break;
  }
  return out;
}

std::string snippetKeywordReach(SessionAbilities::Keywords keywords) {
  switch (keywords) {
    case SessionAbilities::Keywords::everywhere: return "Typed in any app, this expands in place";
    case SessionAbilities::Keywords::x11Applications: return "Typed in an X11 app, this expands in place";
    // Leaves the switch for the sentence below, which names the panel as the way in when typing
    // the keyword does nothing.
    case SessionAbilities::Keywords::nowhere: break;
  }
  return "Insert it from the panel: type \u201Csnip \u201D, choose it and press Enter";
}

bool looksLikeArithmetic(std::string_view text) {
  static const TextPattern onlyArithmetic(R"(^[0-9\s.+\-*/()^%]+$)");
  static const TextPattern digitThenOperator(R"([0-9]\s*[+\-*/^%])");
  const icu::UnicodeString utf16 =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
  // Both patterns are needed: "2024" has only allowed characters but no operator after a digit,
  // and "a 3*4" has the operator but also a letter. "12*" passes, since nothing is evaluated here.
  return onlyArithmetic.found(utf16) && digitThenOperator.found(utf16);
}

bool matchesExample(std::string_view query, std::string_view example) {
  static const TextPattern filesQuery(R"(^'\s*\S)");
  // The apostrophe alone does not count; something other than white space must follow it, as in
  // "'a".
  if (example == "' report") return filesQuery.found(query);
  if (example == "12*7") return looksLikeArithmetic(query);
  if (example == "clip") return lowerBegins(query, "clip");
  if (example == "~/") return beginsWithCharacters(query, "~") || beginsWithCharacters(query, "/");
  if (example == kDateSnippet) return beginsWithCharacters(query, ";d");
  // Reached for an application's query. The empty check matters because every text begins with an
  // empty prefix.
  return !example.empty() && lowerBegins(query, example);
}

bool markTriedExample(std::set<std::string>& tried, std::string_view query,
                      const std::vector<PracticeExample>& examples) {
  for (const PracticeExample& example : examples) {
    // The first match ends the walk even if it was recorded before, so a call adds one entry at
    // most and a repeated query answers false.
    if (matchesExample(query, example.query)) return tried.insert(example.query).second;
  }
  return false;
}

}  // namespace vesk
