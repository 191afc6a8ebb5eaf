// The workflow inspector's variables text, both ways.
#include <gtest/gtest.h>

#include "workflow_editor/inspector/variables_text.hpp"

namespace vesk {
namespace {

using Variables = std::map<std::string, std::string>;

TEST(WorkflowInspectorVariables, FormatSortsByCodePoints) {
  EXPECT_EQ(formatVariables({{"zeta", "1"}, {"Alpha", "2"}}), "Alpha=2\nzeta=1");
  EXPECT_EQ(formatVariables({{"\u00E9", "x"}, {"z", " y "}}), "z= y \n\u00E9=x");
  EXPECT_EQ(formatVariables({}), "");
}

TEST(WorkflowInspectorVariables, ParseReadsTypedLines) {
  struct Case {
    std::string text;
    Variables variables;
  };
  // A line is split at its first equals sign, so "k=a=b" gives "a=b". Blanks are trimmed from the
  // name only, lines without a name or a sign are dropped, and the last "a" wins. A carriage
  // return goes only together with a line feed, so the final "c=3\r" keeps it.
  const Case cases[] = {
      {"  name= v\n=x\n  =y\na=1\na=2\nk=a=b", {{"name", " v"}, {"a", "2"}, {"k", "a=b"}}},
      {"no equals sign", {}},
      {"", {}},
      {"\n\na=1\n", {{"a", "1"}}},
      {"a=1\r\nb=2\r\nc=3\r", {{"a", "1"}, {"b", "2"}, {"c", "3\r"}}},
      {"\ta b\t=\tv\t", {{"a b", "\tv\t"}}},
      {"# note=x", {{"# note", "x"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(parseVariables(c.text), c.variables) << c.text;
}

}  // namespace
}  // namespace vesk
