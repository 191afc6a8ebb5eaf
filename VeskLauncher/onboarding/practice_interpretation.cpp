/*
 * Turns practice text into a symbol, title and subtitle by trying cases in a fixed order, where
 * the first that fits decides. Files mode is tested on the raw text and the later cases on a
 * trimmed copy, lowered where case should not matter. Text that no case claims goes to the
 * launcher's search. The callbacks in PracticeSources are called without a check, so they must be
 * set.
 */
#include "onboarding/practice_interpretation.hpp"

#include <algorithm>

#include "content/snippet_template.hpp"
#include "foundation/key_combo.hpp"
#include "foundation/text.hpp"
#include "search/calculator.hpp"
#include "search/character_prefix.hpp"

namespace vesk {

namespace {

PracticeInterpretation plain(std::string symbol, std::string title, std::string subtitle) {
  return PracticeInterpretation{std::move(symbol), std::nullopt, std::move(title), std::move(subtitle), false};
}

std::string curlyQuoted(std::string_view text) { return "\u201C" + std::string(text) + "\u201D"; }

// Uses the snippet renderer with the moment, locale and time zone from the sources, so equal
// sources give the same text.
std::string longDate(const PracticeSources& sources) {
  SnippetTemplate::Context context;
  context.date = sources.now;
  context.locale = sources.locale;
  context.timeZone = sources.timeZone;
  return SnippetTemplate::render("{date:long}", context).text;
}

PracticeInterpretation firstResult(const std::string& text, const PracticeSources& sources) {
  const LauncherResults answer = sources.launcherSearch(text);
  // Sections can be present but empty, and front() on an empty one would be undefined, so the
  // first section with results is used.
  const auto section =
      std::ranges::find_if(answer.sections, [](const ResultSection& shown) { return !shown.results.empty(); });
  if (section == answer.sections.end()) {
    return plain("globe", "Search Google for " + curlyQuoted(text), "Fallback when nothing else matches");
  }
  const SearchItem& item = section->results.front().item;
  PracticeInterpretation shown =
      plain(item.symbolName.value_or("app"), item.title,
            item.subtitle.empty() ? keyText(KeyCode::returnKey) + " opens it" : item.subtitle);
  // With no icon to show, the image stays unset and the symbol chosen above stands in.
  if (item.path) shown.image = sources.fileIcon(*item.path);
  return shown;
}

}  // namespace

PracticeInterpretation practiceInterpretation(std::string_view raw, const PracticeSources& sources) {
  const std::string text = text::trimmedWhitespaceAndNewlines(raw);
  const std::string lower = text::lowercased(text);
  // Has to come before the files prefixes: a lone space would otherwise count as files mode
  // instead of an idle field.
  if (text.empty()) {
    return PracticeInterpretation{"keyboard", std::nullopt, "Type to see what Vesk would do",
                                  "Nothing leaves this window", true};
  }
  // The launcher's files-mode prefixes, read from the untrimmed text.
  for (std::string_view prefix : {"'", " "}) {
    // Trimming would have removed a leading space, hence `raw`. " report" is read as a search for
    // "report", while "'" alone gives the plain "Files mode" title.
    if (auto afterPrefix = droppingCharacterPrefix(raw, raw, prefix)) {
      const std::string rest = text::trimmedSpacesAndTabs(*afterPrefix);
      return plain("doc", rest.empty() ? "Files mode" : "Files matching " + curlyQuoted(rest),
                   "Files mode searches files only");
    }
  }
  if (beginsWithCharacters(lower, "clip")) {
    const std::size_t count = sources.clipboardCount;
    return plain(
        "doc.on.clipboard", "Clipboard history",
        count > 0 ? std::to_string(count) + " recent items, newest first" : "Everything you copy, newest first");
  }
  if (beginsWithCharacters(text, "~") || beginsWithCharacters(text, "/")) {
    return plain("folder.fill", beginsWithCharacters(text, "~") ? "Home folder" : "File System",
                 "Browse with " + keyText(KeyCode::tab) + "; " +
                     keyText(KeyCode::upArrow, KeyCombo::Modifiers::command) + " goes up");
  }
  if (beginsWithCharacters(text, ";")) {
    // Two characters are enough for the date: ";d" already shows it, while ";sig" shows "Snippet
    // ;sig".
    return plain("text.quote", beginsWithCharacters(text, ";d") ? "Expands to " + longDate(sources) : "Snippet " + text,
                 snippetKeywordReach(sources.keywords));
  }
  // Text that yields no value moves on to the next case. Reading and formatting share one number
  // locale, so the result is written the way the input was read.
  if (auto value = Calculator::evaluate(text, sources.numbers)) {
    return plain("plusminus.circle.fill", Calculator::format(*value, sources.numbers),
                 keyText(KeyCode::returnKey) + " copies it");
  }
  // query() is in lower case, so it is compared with `lower`: for "Firefox", both "Fir" and "fire"
  // fit.
  if (const auto& application = sources.application; application && beginsWithCharacters(lower, application->query())) {
    PracticeInterpretation opens =
        plain("app", application->name, "Opens " + application->name + ", and Vesk learns you like it");
    opens.image = sources.applicationIcon(application->bundleID);
    return opens;
  }
  // Trimming has removed any trailing space, so "g " with nothing after it does not fit here and
  // goes to the search as "g".
  if (auto afterG = droppingCharacterPrefix(text, lower, "g ")) {
    return plain("globe", "Search Google for " + curlyQuoted(text::trimmedSpacesAndTabs(*afterG)),
                 "Add your own in Settings \u203A Web Searches");
  }
  return firstResult(text, sources);
}

}  // namespace vesk
