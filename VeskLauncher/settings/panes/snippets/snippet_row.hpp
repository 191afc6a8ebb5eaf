#pragma once
// One row of the snippet list: the name ("Untitled" when empty; dimmed while the snippet is
// off), the review badge while it awaits review, its whole trigger as a pill, and a one-line
// preview of what it expands to; a soft accent fill while selected. A click anywhere selects
// it. Main thread only; the symbols outlive it.
#include <functional>
#include <string>

#include "ui/list_rows.hpp"

#include "content/snippet.hpp"

namespace vesk {

class Pill;
class ReviewBadge;
class SymbolIcons;
class TokenLabel;

class SnippetRow final : public SelectableRow {
 public:
  // `preview` is the row's preview text, already rendered.
  SnippetRow(const Snippet& snippet, const SnippetCollection& collection, const std::string& preview, bool selected,
             SymbolIcons& symbols, std::function<void()> onSelect, QWidget* parent = nullptr);

  const std::string& snippetID() const { return id_; }
  TokenLabel* name() const { return name_; }
  ReviewBadge* badge() const { return badge_; }  // null unless awaiting review
  Pill* trigger() const { return trigger_; }     // null without a keyword
  TokenLabel* preview() const { return preview_; }

 private:
  std::string id_;
  TokenLabel* name_ = nullptr;
  ReviewBadge* badge_ = nullptr;
  Pill* trigger_ = nullptr;
  TokenLabel* preview_ = nullptr;
};

}  // namespace vesk
