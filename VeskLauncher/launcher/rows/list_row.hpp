#pragma once
// The lines of the launcher's result table: a selectable result row, and a line that is
// either a section header or such a row. Plain values, built by the launcher from an answer.
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "search/ranked_result.hpp"
#include "workflows/script_filter_output.hpp"

namespace vesk::launcher {

struct Row {
  RankedResult result;
  std::optional<ScriptFilterItem> scriptItem;          // rows made from a script filter's output
  std::optional<std::filesystem::path> iconDirectory;  // relative icon paths resolve here

  bool operator==(const Row&) const = default;
};

struct ListRow {
  struct Header {
    std::string title;
    std::optional<std::string> hint;
    bool operator==(const Header&) const = default;
  };

  std::variant<Header, Row> line;

  static ListRow header(std::string title, std::optional<std::string> hint = std::nullopt) {
    return ListRow{Header{std::move(title), std::move(hint)}};
  }
  static ListRow item(Row row) { return ListRow{std::move(row)}; }

  // Nothing for the other kind of line.
  const Header* asHeader() const { return std::get_if<Header>(&line); }
  const Row* asItem() const { return std::get_if<Row>(&line); }

  bool operator==(const ListRow&) const = default;
};

}  // namespace vesk::launcher
