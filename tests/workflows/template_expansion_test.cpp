#include <gtest/gtest.h>

#include "workflows/template_expansion.hpp"

using namespace vesk;

namespace {

struct ExpansionCase {
  std::string field;
  std::string query;
  std::map<std::string, std::string> variables;
  bool encode;
  std::string expected;
};

}  // namespace

TEST(TemplateExpansion, FillsQueryAndVariables) {
  const std::vector<ExpansionCase> cases = {
      {"https://example.com/search?q={query}", "R&D notes", {}, true, "https://example.com/search?q=R%26D%20notes"},
      {"{query}", "R&D notes", {}, false, "R&D notes"},
      {"{query}-{query}", "a", {}, false, "a-a"},
      {"{Query} {QUERY}", "a", {}, false, "{Query} {QUERY}"},
      {"Hello {var:name}!", "", {{"name", "Ada"}}, false, "Hello Ada!"},
      {"{var:missing} and {var:Name}", "", {{"name", "Ada"}}, false, "{var:missing} and {var:Name}"},
      {"{var:}{var:name", "", {{"name", "Ada"}}, false, "{var:}{var:name"},
      {"{var:{query}}", "name", {{"name", "Ada"}}, false, "{var:name}"},
      {"u={var:user}&q={query}", "a+b=c?d#e", {{"user", "ä ö"}}, true, "u=%C3%A4%20%C3%B6&q=a%2Bb%3Dc%3Fd%23e"},
      {"{query}", "-._~!$'()*,;:@/", {}, true, "-._~!$'()*,;:@/"},
      {"{query}", "100%\"<>[]{}|\\^`\n", {}, true, "100%25%22%3C%3E%5B%5D%7B%7D%7C%5C%5E%60%0A"},
      // The field's own text is never encoded, only what is inserted.
      {"a b&{query}", "c d", {}, true, "a b&c%20d"},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(expandTemplate(each.field, each.query, each.variables, each.encode), each.expected)
        << "field " << each.field << ", query " << each.query;
  }
}

// Text from outside (a script's output, a list item's argument) arrives as the query; it must
// not be able to pull workflow variables into what a node opens or copies.
TEST(TemplateExpansion, InsertedTextIsNeverExpandedAgain) {
  const std::map<std::string, std::string> variables = {{"token", "s3cret"}, {"loop", "{var:token} {query}"}};
  EXPECT_EQ(expandTemplate("{query}", "{var:token}", variables, false), "{var:token}");
  EXPECT_EQ(expandTemplate("see {query} and {var:loop}", "{var:token}", variables, false),
            "see {var:token} and {var:token} {query}");
  EXPECT_EQ(expandTemplate("https://example.com/?q={query}", "{var:token}", variables, true),
            "https://example.com/?q=%7Bvar:token%7D");
}
