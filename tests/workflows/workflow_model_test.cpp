/*
 * Checks the workflow model as tables of expected values: the enumerations with their stored names
 * and titles, the default node of each kind, the command line built for a script, and the outcome
 * of condition operators. The enumeration tests pass rows to one shared template, which also
 * derives the expected case order from the row order. The node, invocation and evaluation tests
 * declare a local row type and loop over a table of it. The tests share no mutable state, so they
 * can run in any order. Nothing here starts a process; script command lines are compared as data.
 */
#include <gtest/gtest.h>

#include "workflows/condition_operator.hpp"
#include "workflows/connection_modifier.hpp"
#include "workflows/node_kind.hpp"
#include "workflows/script_language.hpp"

using namespace vesk;

namespace {

// One expected enumeration case. Rows must be listed in declaration order, because their order is
// itself compared.
template <class E>
struct Row {
  E value;
  const char* raw;
  const char* title;
};

// Checks both directions of the raw value mapping per row and collects the values on the way, so
// that a missing, extra or misplaced row shows up in the final comparison with allCases. The table
// must not be empty, since rows.back() is read after the loop.
template <class E>
void expectTable(const std::vector<Row<E>>& rows) {
  std::vector<E> order;
  for (const auto& row : rows) {
    // One template serves six enumerations, so the raw value is attached to failures to tell which
    // row was being checked.
    SCOPED_TRACE(row.raw);
    order.push_back(row.value);
    EXPECT_EQ(rawValue(row.value), row.raw);
    EXPECT_EQ(title(row.value), row.title);
    // The parse result is an optional. An empty one never equals a value, so a name that fails to
    // parse fails here too.
    EXPECT_EQ(fromRawValue<E>(row.raw), row.value);
  }
  EXPECT_EQ(allCases<E>(), order);
  EXPECT_EQ(fromRawValue<E>(""), std::nullopt);
  // Raw values are case-sensitive.
  EXPECT_EQ(fromRawValue<E>(std::string(rows.back().raw) + " "), std::nullopt);
  // For the enumerations that have a "none" case this differs from a valid name in case alone; for
  // the others it is simply an unknown name.
  EXPECT_EQ(fromRawValue<E>("NONE"), std::nullopt);
}

}  // namespace

TEST(WorkflowEnumerations, RawValuesTitlesAndOrder) {
  // Modifiers have empty titles. The text for a modifier comes from keyName, checked in the next
  // test.
  expectTable<ConnectionModifier>({{ConnectionModifier::none, "none", ""},
                                   {ConnectionModifier::command, "command", ""},
                                   {ConnectionModifier::option, "option", ""},
                                   {ConnectionModifier::control, "control", ""},
                                   {ConnectionModifier::shift, "shift", ""}});
  expectTable<ScriptLanguage>({{ScriptLanguage::zsh, "zsh", "zsh"},
                               {ScriptLanguage::bash, "bash", "bash"},
                               {ScriptLanguage::python3, "python3", "Python 3"},
                               {ScriptLanguage::appleScript, "appleScript", "AppleScript"},
                               {ScriptLanguage::javaScript, "javaScript", "JavaScript (JXA)"},
                               {ScriptLanguage::ruby, "ruby", "Ruby"},
                               {ScriptLanguage::perl, "perl", "Perl"}});
  // Here none comes last, while in HotkeyInput it comes first; the order check pins both.
  expectTable<ArgumentRequirement>({{ArgumentRequirement::required, "required", "Argument required"},
                                    {ArgumentRequirement::optional, "optional", "Argument optional"},
                                    {ArgumentRequirement::none, "none", "No argument"}});
  expectTable<HotkeyInput>({{HotkeyInput::none, "none", "No input"},
                            {HotkeyInput::selectedText, "selectedText", "Selected text"},
                            {HotkeyInput::clipboard, "clipboard", "Clipboard text"}});
  expectTable<ConditionOperator>({{ConditionOperator::equals, "equals", "is equal to"},
                                  {ConditionOperator::notEquals, "notEquals", "is not equal to"},
                                  {ConditionOperator::contains, "contains", "contains"},
                                  {ConditionOperator::startsWith, "startsWith", "starts with"},
                                  {ConditionOperator::endsWith, "endsWith", "ends with"},
                                  {ConditionOperator::matchesRegex, "matchesRegex", "matches regex"},
                                  {ConditionOperator::isEmpty, "isEmpty", "is empty"},
                                  {ConditionOperator::isNotEmpty, "isNotEmpty", "is not empty"}});
  expectTable<NodeKind::Category>({{NodeKind::Category::input, "input", "Inputs"},
                                   {NodeKind::Category::action, "action", "Actions"},
                                   {NodeKind::Category::utility, "utility", "Utilities"}});
}

TEST(WorkflowEnumerations, ModifierKeyNamesAndOperands) {
  EXPECT_EQ(keyName(ConnectionModifier::none), "");
  EXPECT_EQ(keyName(ConnectionModifier::command), "Ctrl");
  EXPECT_EQ(keyName(ConnectionModifier::option), "Alt");
  EXPECT_EQ(keyName(ConnectionModifier::control), "Super");
  EXPECT_EQ(keyName(ConnectionModifier::shift), "Shift");

  // Looping over allCases means a newly added operator is expected to need an operand until it is
  // listed as unary here.
  for (auto op : allCases<ConditionOperator>()) {
    bool unary = op == ConditionOperator::isEmpty || op == ConditionOperator::isNotEmpty;
    EXPECT_EQ(needsOperand(op), !unary) << rawValue(op);
  }
}

TEST(NodeKinds, PaletteDefaultsInCaseOrder) {
  using C = NodeKind::Category;
  // The expected face of one node kind plus the complete payload a fresh node starts with.
  struct Expected {
    const char* caseName;
    const char* title;
    const char* symbol;
    C category;
    NodeKind kind;
  };
  // Rows follow the order of NodeKind::defaults(), as the loop pairs them by index. A new kind
  // must be inserted at the matching position, and the fixed index 7 used at the end of the test
  // may then have to move.
  const std::vector<Expected> table = {
      {"keyword", "Keyword", "textformat", C::input, NodeKind::Keyword{"", "", "", ArgumentRequirement::optional}},
      {"hotkey", "Hotkey", "keyboard", C::input, NodeKind::Hotkey{std::nullopt, HotkeyInput::none}},
      {"scriptFilter", "Script Filter", "line.3.horizontal.decrease.circle", C::input,
       NodeKind::ScriptFilter{"", "", ScriptLanguage::bash, std::string(kDefaultFilterScript),
                              ArgumentRequirement::optional}},
      {"listFilter", "List Filter", "list.bullet", C::input, NodeKind::ListFilter{"", "", {}}},
      {"openURL", "Open URL", "globe", C::action, NodeKind::OpenURL{"https://www.example.com/search?q={query}"}},
      {"openFile", "Open File", "doc", C::action, NodeKind::OpenFile{"", ""}},
      {"revealInFinder", "Show in Folder", "folder", C::action, NodeKind::RevealInFinder{"{query}"}},
      {"runScript", "Run Script", "terminal", C::action, NodeKind::RunScript{ScriptLanguage::bash, "echo -n \"$1\""}},
      {"copyToClipboard", "Copy to Clipboard", "doc.on.clipboard", C::action,
       NodeKind::CopyToClipboard{"{query}", false}},
      {"notification", "Post Notification", "bell", C::action, NodeKind::Notification{"Vesk Launcher", "{query}"}},
      {"largeType", "Large Type", "textformat.size.larger", C::action, NodeKind::LargeType{"{query}"}},
      {"setVariable", "Set Variable", "x.squareroot", C::utility, NodeKind::SetVariable{"name", "{query}"}},
      {"replaceQuery", "Replace Query", "arrow.triangle.2.circlepath", C::utility, NodeKind::ReplaceQuery{"{query}"}},
      {"condition", "Condition", "arrow.triangle.branch", C::utility,
       NodeKind::Condition{"{query}", ConditionOperator::isNotEmpty, ""}},
  };
  const auto& defaults = NodeKind::defaults();
  // Fatal on purpose: the loop indexes defaults by table position and would read past its end if
  // it were shorter.
  ASSERT_EQ(defaults.size(), table.size());
  EXPECT_EQ(&defaults, &NodeKind::defaults());  // built once
  for (std::size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE(table[i].caseName);
    const NodeKind& kind = defaults[i];
    EXPECT_EQ(kind, table[i].kind);
    EXPECT_EQ(kind.caseName(), table[i].caseName);
    EXPECT_EQ(NodeKind::caseNames()[i], table[i].caseName);
    EXPECT_EQ(kind.title(), table[i].title);
    EXPECT_EQ(kind.symbolName(), table[i].symbol);
    EXPECT_EQ(kind.category(), table[i].category);
    // Condition is the one kind with two ports, "true" and "false" in that order; the other kinds
    // have the single port "out". These names are what connections refer to.
    std::vector<std::string> ports = table[i].kind.as<NodeKind::Condition>() ? std::vector<std::string>{"true", "false"}
                                                                             : std::vector<std::string>{"out"};
    EXPECT_EQ(kind.outputPorts(), ports);
  }
  // Index 7 is the runScript row. Its script, echo -n "$1", has 12 characters: 4 for echo, 2 for
  // -n, 4 for the quoted $1 and 2 spaces. A stray newline or backslash would change the count.
  EXPECT_EQ(std::get<NodeKind::RunScript>(defaults[7].payload).script.size(), 12u);
}

// Splits the script by hand so that a trailing newline would count as an extra, empty line.
TEST(NodeKinds, DefaultFilterScriptIsSixLinesOfHeredoc) {
  std::string script(kDefaultFilterScript);
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Each pass takes the text up to the next newline and resumes just after it; the loop stops when
  // no newline is left.
  for (std::size_t end; (end = script.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(script.substr(start, end - start));
  // The text after the last newline is a line as well. With five newlines this push makes the
  // sixth line.
  lines.push_back(script.substr(start));
  ASSERT_EQ(lines.size(), 6u);
  // With position 0, rfind can match only at the very start, so this is a prefix test for a shell
  // comment.
  EXPECT_EQ(lines[0].rfind("# ", 0), 0u);
  EXPECT_NE(lines[0].find("$1"), std::string::npos);
  // The delimiter is unquoted, so the shell replaces $1 inside the heredoc. Quoting it would print
  // the two characters $1 instead of the query.
  EXPECT_EQ(lines[1], "cat <<JSON");
  EXPECT_EQ(lines[2], "{\"items\": [");
  EXPECT_EQ(lines[3], "  {\"title\": \"You typed: $1\", \"subtitle\": \"Enter to continue\", \"arg\": \"$1\"}");
  EXPECT_EQ(lines[4], "]}");
  // The closing delimiter must stand alone and unindented, or the shell would not end the heredoc
  // here.
  EXPECT_EQ(lines[5], "JSON");
}

// A kind that has a keyword returns it even when it is blank, while a kind without one returns
// nullopt. Callers can therefore tell "no keyword set" from "cannot have a keyword".
TEST(NodeKinds, KeywordValueAndEquality) {
  EXPECT_EQ(NodeKind(NodeKind::Keyword{"k", "", "", ArgumentRequirement::none}).keywordValue(), "k");
  EXPECT_EQ(NodeKind(NodeKind::ScriptFilter{}).keywordValue(), "");  // even when empty
  EXPECT_EQ(NodeKind(NodeKind::ListFilter{"lf", "", {}}).keywordValue(), "lf");
  EXPECT_EQ(NodeKind(NodeKind::Hotkey{}).keywordValue(), std::nullopt);
  EXPECT_EQ(NodeKind(NodeKind::OpenURL{"x"}).keywordValue(), std::nullopt);

  // Same case and equal fields, in full.
  EXPECT_EQ(NodeKind(NodeKind::Hotkey{std::nullopt, HotkeyInput::clipboard}),
            NodeKind(NodeKind::Hotkey{std::nullopt, HotkeyInput::clipboard}));
  EXPECT_NE(NodeKind(NodeKind::Hotkey{std::nullopt, HotkeyInput::none}),
            NodeKind(NodeKind::Hotkey{KeyCombo{96, {}}, HotkeyInput::none}));
  // Same key code, different modifiers: the comparison has to reach inside the optional combo.
  EXPECT_NE(NodeKind(NodeKind::Hotkey{KeyCombo{96, {}}, HotkeyInput::none}),
            NodeKind(NodeKind::Hotkey{KeyCombo{96, KeyCombo::Modifiers::shift}, HotkeyInput::none}));
  // Both hold the same text, so only the kind tells them apart.
  EXPECT_NE(NodeKind(NodeKind::LargeType{"a"}), NodeKind(NodeKind::ReplaceQuery{"a"}));
  // The lists differ in the last field of their single item, which proves that items are compared
  // in full.
  EXPECT_NE(NodeKind(NodeKind::ListFilter{"k", "t", {{"1", "a", "", ""}}}),
            NodeKind(NodeKind::ListFilter{"k", "t", {{"1", "a", "", "x"}}}));
}

// Script and query are separate arguments, so quotes or spaces in the query are never parsed as
// code. With -c, zsh and bash take the first argument after the script as $0; "vesk" fills that
// place and the query becomes $1. Python, Ruby and Perl need no such filler.
TEST(ScriptLanguages, InvocationTable) {
  const std::string s = "print 1";
  const std::string q = "the query";
  struct Case {
    ScriptLanguage language;
    ScriptInvocation expected;
  };
  // The two languages without an interpreter here expect a default-constructed invocation, with no
  // program and no arguments.
  const std::vector<Case> table = {
      {ScriptLanguage::zsh, {"/bin/zsh", {"-c", s, "vesk", q}}},
      {ScriptLanguage::bash, {"/bin/bash", {"-c", s, "vesk", q}}},
      {ScriptLanguage::python3, {"/usr/bin/python3", {"-c", s, q}}},
      {ScriptLanguage::appleScript, {}},
      {ScriptLanguage::javaScript, {}},
      {ScriptLanguage::ruby, {"/usr/bin/ruby", {"-e", s, q}}},
      {ScriptLanguage::perl, {"/usr/bin/perl", {"-e", s, q}}},
  };
  for (const auto& row : table) EXPECT_EQ(invocation(row.language, s, q), row.expected) << rawValue(row.language);

  // The query is passed even when empty.
  auto empty = invocation(ScriptLanguage::zsh, "echo", "");
  // Four arguments: -c, the script, "vesk" and the empty query. Dropping the last would leave $1
  // unset rather than empty.
  ASSERT_EQ(empty.arguments.size(), 4u);
  EXPECT_EQ(empty.arguments.back(), "");
  EXPECT_EQ(invocation(ScriptLanguage::perl, "x", "").arguments, (std::vector<std::string>{"-e", "x", ""}));
}

TEST(ConditionOperators, EvaluationTable) {
  using O = ConditionOperator;
  // One call of evaluate. For the unary operators compareTo is filled in but must not affect the
  // result.
  struct Case {
    O op;
    const char* value;
    const char* compareTo;
    bool expected;
  };
  // The operators differ in ways that are easy to break. equals respects case, whereas contains,
  // startsWith and endsWith ignore it. An empty operand matches for startsWith and endsWith but
  // not for contains. Composed and decomposed accents count as the same character, and a bare "e"
  // does not match the "e" of an accented one. The isEmpty pair treats whitespace as nothing, so "
  // \t\n " is empty and " x " is not.
  const std::vector<Case> table = {
      {O::equals, "abc", "abc", true},
      {O::equals, "abc", "ABC", false},
      {O::equals, "caf\u00e9", "cafe\u0301", true},  // canonically equivalent
      {O::equals, "abc", "abc ", false},             // no trimming
      {O::equals, "", "", true},
      {O::notEquals, "abc", "ABC", true},
      {O::notEquals, "caf\u00e9", "cafe\u0301", false},
      {O::contains, "xabcx", "ABC", true},
      {O::contains, "xabcx", "", false},
      {O::contains, "", "", false},
      {O::contains, "STRASSE", "stra\u00dfe", true},  // full case folding
      {O::contains, "caf\u00e9", "e", false},         // whole characters only
      {O::contains, "cafe\u0301", "caf\u00c9", true},
      {O::contains, "abc", "abcd", false},
      {O::startsWith, "\u00e4bc", "\u00c4B", true},
      {O::startsWith, "abc", "", true},
      {O::startsWith, "", "", true},
      {O::startsWith, "abc", "bc", false},
      {O::startsWith, "a\u0308bc", "\u00c4", true},
      {O::startsWith, "ab", "abc", false},
      {O::endsWith, "Report.PDF", ".pdf", true},
      {O::endsWith, "abc", "", true},
      {O::endsWith, "abc", "ab", false},
      {O::endsWith, "cafe\u0301", "e", false},  // the last character is é
      {O::matchesRegex, "cat", "^a", false},
      {O::matchesRegex, "cat", "a", true},
      {O::matchesRegex, "cat", "(a", false},   // does not compile
      {O::matchesRegex, "Cat", "cat", false},  // case-sensitive
      {O::matchesRegex, "Cat", "(?i)cat", true},
      {O::matchesRegex, "line1\nline2", "^line2$", false},
      {O::matchesRegex, "line1\nline2", "(?m)^line2$", true},
      {O::matchesRegex, "\u00e9t\u00e9", "\\p{L}{3}", true},
      {O::matchesRegex, "anything", "", true},
      {O::isEmpty, " \t\n\r\n ", "ignored", true},
      {O::isEmpty, "", "", true},
      {O::isEmpty, " x ", "", false},
      {O::isNotEmpty, " \t\n ", "", false},
      {O::isNotEmpty, "x", "ignored", true},
  };
  for (const auto& row : table)
    EXPECT_EQ(evaluate(row.op, row.value, row.compareTo), row.expected)
        << rawValue(row.op) << " '" << row.value << "' '" << row.compareTo << "'";
}

TEST(ConditionOperators, RunawayPatternTimesOutAsNoMatch) {
  // Nested quantifiers backtrack exponentially on a near miss; the time limit ends the search.
  const std::string value = std::string(40, 'a') + "!";
  // Forty letters can be cut into non-empty groups in 2^39 ways, and the final "!" makes each of
  // them fail. Running out of time gives false, the same answer as a pattern that does not
  // compile.
  EXPECT_FALSE(evaluate(ConditionOperator::matchesRegex, value, "^(a+)+$"));
}
