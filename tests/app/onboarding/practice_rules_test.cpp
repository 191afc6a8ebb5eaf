// What the practice field says about a typed text, and which typed texts count as trying an
// example, without widgets. The locale and time zone are pinned where a date shows.
#include <gtest/gtest.h>

#include "onboarding/practice_examples.hpp"
#include "onboarding/practice_interpretation.hpp"

namespace vesk::testing {
namespace {

// 2024-03-05 12:00:00 UTC.
const Date kNoon = Date::fromSeconds(1709640000);

// Wraps the items, in their order, in the second of two sections. Code that looked at the first
// section alone would find nothing.
LauncherResults answer(std::vector<SearchItem> items) {
  LauncherResults results;
  ResultSection section;
  for (auto& item : items) section.results.push_back(RankedResult{std::move(item)});
  results.sections.push_back(ResultSection{});  // an empty section comes first
  results.sections.push_back(std::move(section));
  return results;
}

SearchItem item(std::string title, std::string subtitle, std::optional<std::string> path,
                std::optional<std::string> symbol) {
  SearchItem made;
  made.title = std::move(title);
  made.subtitle = std::move(subtitle);
  made.path = std::move(path);
  made.symbolName = std::move(symbol);
  return made;
}

class PracticeInterpretationTest : public ::testing::Test {
 protected:
  PracticeInterpretationTest() {
    // A text without an entry in answers_ gets a result with no sections, which leads to the
    // "Fallback when nothing else matches" line.
    sources_.launcherSearch = [this](std::string_view text) {
      searched_.emplace_back(text);
      auto found = answers_.find(std::string(text));
      return found == answers_.end() ? LauncherResults{} : found->second;
    };
    sources_.clipboardCount = 0;
    // An icon is found for every path, so a missing image means that the rule did not ask.
    sources_.fileIcon = [this](const std::string& path) -> std::optional<LauncherIcon> {
      iconPaths_.push_back(path);
      return LauncherIcon{QImage(4, 4, QImage::Format_ARGB32), false};
    };
    // Unlike the file icons, this lookup fails until a test sets iconInstalled_.
    sources_.applicationIcon = [this](const std::string& bundleID) -> std::optional<LauncherIcon> {
      appIconsAsked_.push_back(bundleID);
      if (!iconInstalled_) return std::nullopt;
      return LauncherIcon{QImage(4, 4, QImage::Format_ARGB32), false};
    };
    sources_.application = PracticeApplication{"firefox-esr", "Firefox ESR"};
    sources_.now = kNoon;
    sources_.locale = "en_US";
    sources_.timeZone = "UTC";
  }
  // The sources are read at each call, so a test may change them between two calls.
  PracticeInterpretation of(std::string_view raw) { return practiceInterpretation(raw, sources_); }

  PracticeSources sources_;
  std::map<std::string, LauncherResults> answers_;
  std::vector<std::string> searched_;
  std::vector<std::string> iconPaths_;
  std::vector<std::string> appIconsAsked_;
  bool iconInstalled_ = false;
};

TEST_F(PracticeInterpretationTest, EachRuleGivesItsTitleSubtitleAndSymbol) {
  sources_.clipboardCount = 1;
  struct Case {
    const char* typed;
    const char* title;
    const char* subtitle;
    const char* symbol;
  };
  // The rows show which rule wins. A leading space or apostrophe means files mode, even with
  // nothing after it. Snippets mind upper and lower case: ";dx" begins with ";d" and expands to
  // the date, while ";D" does not. The application needs three letters in any case, so "FIR" and
  // "fire" both match. In "g  cats" the extra space is dropped from the search term. 2/3 is
  // rounded to ten decimals.
  const Case cases[] = {
      {" report", "Files matching “report”", "Files mode searches files only", "doc"},
      {"'report", "Files matching “report”", "Files mode searches files only", "doc"},
      {"'", "Files mode", "Files mode searches files only", "doc"},
      {"'   ", "Files mode", "Files mode searches files only", "doc"},
      {"CLIPBOARD", "Clipboard history", "1 recent items, newest first", "doc.on.clipboard"},
      {"clipart", "Clipboard history", "1 recent items, newest first", "doc.on.clipboard"},
      {"~", "Home folder", "Browse with Tab; Ctrl+↑ goes up", "folder.fill"},
      {"/usr", "File System", "Browse with Tab; Ctrl+↑ goes up", "folder.fill"},
      {";D", "Snippet ;D", "Typed in any app, this expands in place", "text.quote"},
      {";", "Snippet ;", "Typed in any app, this expands in place", "text.quote"},
      {";date", "Expands to March 5, 2024", "Typed in any app, this expands in place", "text.quote"},
      {";dx", "Expands to March 5, 2024", "Typed in any app, this expands in place", "text.quote"},
      {"12*7", "84", "Enter copies it", "plusminus.circle.fill"},
      {"2/3", "0.6666666667", "Enter copies it", "plusminus.circle.fill"},
      {"FIR", "Firefox ESR", "Opens Firefox ESR, and Vesk learns you like it", "app"},
      {"fire", "Firefox ESR", "Opens Firefox ESR, and Vesk learns you like it", "app"},
      {"g cats", "Search Google for “cats”", "Add your own in Settings › Web Searches", "globe"},
      {"G cats", "Search Google for “cats”", "Add your own in Settings › Web Searches", "globe"},
      {"g  cats", "Search Google for “cats”", "Add your own in Settings › Web Searches", "globe"},
      {"zzqx", "Search Google for “zzqx”", "Fallback when nothing else matches", "globe"},
      {"zzqx\n", "Search Google for “zzqx”", "Fallback when nothing else matches", "globe"},
  };
  for (const Case& c : cases) {
    const PracticeInterpretation shown = of(c.typed);
    EXPECT_EQ(shown.title, c.title) << c.typed;
    EXPECT_EQ(shown.subtitle, c.subtitle) << c.typed;
    EXPECT_EQ(shown.symbol, c.symbol) << c.typed;
    EXPECT_FALSE(shown.idle) << c.typed;
  }
  // Only the last two reached the launcher's search, with the text trimmed.
  EXPECT_EQ(searched_, (std::vector<std::string>{"zzqx", "zzqx"}));
}

TEST_F(PracticeInterpretationTest, ACalculationIsReadAndWrittenAsTheLauncherDoes) {
  // The decimal comma must hold both ways: "1,5+2" is read as 1.5 + 2 and its result is written
  // "3,5", not "3.5".
  sources_.numbers = NumberLocale::named("de_DE.UTF-8");
  EXPECT_EQ(of("1,5+2").title, "3,5");
  EXPECT_EQ(of("2/3").title, "0,6666666667");
}

TEST_F(PracticeInterpretationTest, BlankTextIsIdleAndAnEmptyHistoryHasItsOwnSubtitle) {
  // A newline or a tab is blank text. A space in front is different: " report" above is already
  // files mode.
  for (const char* typed : {"", "\n", "\t"}) {
    const PracticeInterpretation idle = of(typed);
    EXPECT_TRUE(idle.idle) << typed;
    EXPECT_EQ(idle.title, "Type to see what Vesk would do");
    EXPECT_EQ(idle.subtitle, "Nothing leaves this window");
    EXPECT_EQ(idle.symbol, "keyboard");
  }
  // The count is 0 from the constructor, so the general sentence stands in place of "0 recent
  // items".
  EXPECT_EQ(of("Clip").subtitle, "Everything you copy, newest first");
}

TEST_F(PracticeInterpretationTest, NotACalculationFallsThroughToTheLaterRules) {
  // A bare number, a dangling operator and a division by zero give no value.
  for (const char* typed : {"42", "1+", "1/0"})
    EXPECT_EQ(of(typed).title, std::string("Search Google for “") + typed + "”");
  // Two letters of the application are not enough; "g" alone is no web search.
  EXPECT_EQ(of("fi").title, "Search Google for “fi”");
  EXPECT_EQ(of("g").title, "Search Google for “g”");
  // Without an application of its own, the example's letters are searched like any text.
  sources_.application.reset();
  // With no application set, "fir" has nothing to match, though the same text opened Firefox ESR
  // in the table above.
  EXPECT_EQ(of("fir").title, "Search Google for “fir”");
  // Each text got as far as the launcher's search, once and in this order, so no earlier rule took
  // it.
  EXPECT_EQ(searched_, (std::vector<std::string>{"42", "1+", "1/0", "fi", "g", "fir"}));
}

TEST_F(PracticeInterpretationTest, TheFirstSearchResultIsDescribedWithItsIconOrSymbol) {
  // The first item has no subtitle, so the row has to supply "Enter opens it". The second item is
  // there to show that it is passed over.
  answers_["term"] = answer({item("Terminal", "", "/usr/share/applications/term.desktop", "terminal"),
                             item("Second", "never shown", std::nullopt, std::nullopt)});
  answers_["notes"] = answer({item("Notes", "A note", std::nullopt, std::nullopt)});
  answers_["bolt"] = answer({item("Bolt", "Runs it", std::nullopt, "bolt")});

  const PracticeInterpretation terminal = of("term");
  EXPECT_EQ(terminal.title, "Terminal");
  EXPECT_EQ(terminal.subtitle, "Enter opens it");
  EXPECT_TRUE(terminal.image);
  // The icon is looked up by the result's path, and once for one interpretation.
  EXPECT_EQ(iconPaths_, (std::vector<std::string>{"/usr/share/applications/term.desktop"}));

  const PracticeInterpretation notes = of("notes");
  EXPECT_EQ(notes.subtitle, "A note");
  // Neither a path nor a symbol was given, so the general "app" symbol is used and there is no
  // image.
  EXPECT_EQ(notes.symbol, "app");
  EXPECT_FALSE(notes.image);
  EXPECT_EQ(of("bolt").symbol, "bolt");
}

TEST_F(PracticeInterpretationTest, TheApplicationShowsItsIconOnlyWhenTheCatalogHasIt) {
  EXPECT_FALSE(of("fir").image);
  iconInstalled_ = true;
  EXPECT_TRUE(of("fir").image);
  // The catalog is asked by the application's id, and again on the second call. The earlier miss
  // is not remembered, so a newly available icon shows.
  EXPECT_EQ(appIconsAsked_, (std::vector<std::string>{"firefox-esr", "firefox-esr"}));
}

TEST(PracticeExamples, EachExampleHasItsOwnTestOnTheTextAsTyped) {
  struct Case {
    const char* typed;
    const char* example;
    bool matches;
  };
  // The text is judged untrimmed, so " fir" fails. Files mode needs something other than spaces
  // after the apostrophe. For the calculator, a number followed by an operator is enough ("1+"),
  // but a letter ("1+x") or a bracket ("(3) *2") rules the text out. ";dog" passes since it begins
  // with ";d", and ";D" fails on its case. An absolute path counts for "~/" as well. An example
  // that is not known matches nothing.
  const Case cases[] = {
      {"FIREFOX", "fir", true},
      {"fi", "fir", false},
      {" fir", "fir", false},
      {"'x", "' report", true},
      {"'  report", "' report", true},
      {"'", "' report", false},
      {"' ", "' report", false},
      {" report", "' report", false},
      {"12 +", "12*7", true},
      {"1+", "12*7", true},
      {"12", "12*7", false},
      {"1+x", "12*7", false},
      {"(3) *2", "12*7", false},
      {"2 ^ 3", "12*7", true},
      {"Clipboard", "clip", true},
      {"cli", "clip", false},
      {"/tmp", "~/", true},
      {"~", "~/", true},
      {" /tmp", "~/", false},
      {";dog", ";date", true},
      {";D", ";date", false},
      {";", ";date", false},
      {"fir", "anything else", false},
      {"x", "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(matchesExample(c.typed, c.example), c.matches) << c.typed << " / " << c.example;
  EXPECT_TRUE(looksLikeArithmetic("1 +\u00A02")) << "white space is Unicode white space";
}

TEST(PracticeExamples, MarkingAddsTheFirstMatchingExampleOnlyAndNeverRemoves) {
  struct Case {
    const char* typed;
    std::set<std::string> after;
  };
  // One run of typing, each line starting from the set the one before left.
  const Case steps[] = {
      {"' ", {}},
      {"1+", {"12*7"}},
      {";dog", {"12*7", ";date"}},
      {"12", {"12*7", ";date"}},
      {"/1+2", {"12*7", ";date"}},  // both the calculator and the folder example: only the first counts
      {"/tmp", {"12*7", ";date", "~/"}},
      {"", {"12*7", ";date", "~/"}},
  };
  // The application is titled "Files", so the first example's query is "fil".
  const std::vector<PracticeExample> examples =
      practiceExamples(PracticeApplication{"org.gnome.Nautilus", "Files"}, SessionAbilities::Keywords::everywhere);
  std::set<std::string> tried;
  // The same set goes through all the steps, so each expected set includes what earlier texts
  // marked. Clearing the text at the end must leave it whole.
  for (const Case& step : steps) {
    markTriedExample(tried, step.typed, examples);
    EXPECT_EQ(tried, step.after) << step.typed;
  }
  std::set<std::string> fresh;
  // The return value tells whether the set grew: false for a text that matches no example, and
  // false again for an example already in it.
  EXPECT_FALSE(markTriedExample(fresh, "12", examples));
  EXPECT_TRUE(markTriedExample(fresh, "12 +", examples));
  EXPECT_FALSE(markTriedExample(fresh, "12 + 3", examples)) << "already tried";

  std::set<std::string> typing;
  std::vector<bool> marked;
  // Typing "fil" marks the example at the third letter. Going back to "fi" and then to nothing
  // returns false and removes nothing.
  for (const char* prefix : {"f", "fi", "fil", "fi", ""}) marked.push_back(markTriedExample(typing, prefix, examples));
  EXPECT_EQ(marked, (std::vector<bool>{false, false, true, false, false}));
  EXPECT_EQ(typing, (std::set<std::string>{"fil"}));
}

// The first example names an application this machine has: the first candidate the launcher's
// application index holds, typed as its name's first three characters.
TEST(PracticeExamples, TheApplicationExampleIsTheFirstCandidateTheIndexHolds) {
  // Builds an index entry whose id is the full path of a desktop file, while the candidates below
  // are bare names such as "firefox-esr". The lookup has to bridge the two.
  const auto app = [](const std::string& id, const std::string& title) {
    SearchItem item;
    item.id = "/usr/share/applications/" + id + ".desktop";
    item.path = item.id;
    item.title = title;
    item.kind = ItemKind::application;
    return item;
  };
  SearchItem setting = app("org.gnome.Nautilus", "Nautilus panel");
  // Shares its id with the real application and stands before it in the index. Were the kind not
  // checked, the second case would choose "Nautilus panel".
  setting.kind = ItemKind::systemSetting;
  const ItemCatalog index({app("xfce4-terminal", "Xfce Terminal"), setting, app("firefox-esr", "Firefox ESR"),
                           app("org.gnome.Nautilus", "Ünterlagen")});
  struct Case {
    std::vector<std::string> candidates;
    std::optional<PracticeApplication> chosen;
  };
  // The order of the candidates decides, not that of the index: Xfce Terminal stands first in the
  // index but is chosen only when the candidates before it are absent. Names must match whole, so
  // "firefox" does not find "firefox-esr".
  const Case cases[] = {
      {{"firefox-esr", "org.gnome.Nautilus", "xfce4-terminal"}, PracticeApplication{"firefox-esr", "Firefox ESR"}},
      {{"chromium", "org.gnome.Nautilus", "xfce4-terminal"}, PracticeApplication{"org.gnome.Nautilus", "Ünterlagen"}},
      {{"chromium", "thunar", "org.gnome.Terminal", "xfce4-terminal"},
       PracticeApplication{"xfce4-terminal", "Xfce Terminal"}},
      {{"chromium", "firefox"}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(practiceApplication(c.candidates, index), c.chosen) << c.candidates.size();

  // "Ü" takes two bytes in UTF-8, so cutting after three bytes would give "Ün". The query is also
  // put in lower case.
  EXPECT_EQ((PracticeApplication{"org.gnome.Nautilus", "Ünterlagen"}).query(), "ünt") << "characters, not bytes";
  const auto examples =
      practiceExamples(PracticeApplication{"xfce4-terminal", "Xfce Terminal"}, SessionAbilities::Keywords::everywhere);
  // The application's example and the five fixed ones, which is the 6 in the window's "0 of 6
  // tried".
  ASSERT_EQ(examples.size(), 6u);
  EXPECT_EQ(examples[0], (PracticeExample{"xfc", "opens Xfce Terminal, and Vesk learns you like it"}));
  EXPECT_EQ(examples[1].query, "' report");
  // Without an application its example is left out, not replaced, so the fixed ones move up by one
  // place.
  EXPECT_EQ(practiceExamples(std::nullopt, SessionAbilities::Keywords::everywhere).size(), 5u)
      << "no application: only the fixed examples";
}

}  // namespace
}  // namespace vesk::testing
