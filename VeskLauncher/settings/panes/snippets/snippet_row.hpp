#pragma once
// One row of the snippet list: the name ("Untitled" when empty; dimmed while the snippet is
// off), the review badge while it awaits review and its whole trigger as a pill, all on a
// first line where the name gets the room (SnippetTitleLine); and a one-line preview of what
// it expands to; a soft accent fill while selected. A click anywhere selects it. Main thread
// only; the symbols outlive it.
#include <functional>
#include <string>

#include "ui/list_rows.hpp"

#include "content/snippet.hpp"

namespace vesk {

class Pill;
class ReviewBadge;
class SnippetTitleLine;
class SymbolIcons;
class TokenLabel;

class SnippetRow final : public SelectableRow {
 public:
  // `preview` is the row's preview text, already rendered.
  SnippetRow(const Snippet& snippet, const SnippetCollection& collection, const std::string& preview, bool selected,
             SymbolIcons& symbols, std::function<void()> onSelect, QWidget* parent = nullptr);

  const std::string& snippetID() const { return id_; }
  SnippetTitleLine* firstLine() const { return first_; }
  TokenLabel* name() const;
  ReviewBadge* badge() const;  // null unless awaiting review
  Pill* trigger() const;       // null without a keyword
  TokenLabel* preview() const { return preview_; }

 private:
  std::string id_;
  SnippetTitleLine* first_ = nullptr;
  TokenLabel* preview_ = nullptr;
};

}  // namespace vesk
