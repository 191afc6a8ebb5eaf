/*
 * Builds a list row as a vertical stack of two children, the title line and a one-line preview
 * label. Everything shown is worked out once in the constructor, and no code here updates it
 * afterwards, so a changed snippet needs a new row. The accessors for name, badge and trigger pass
 * through to the title line, which makes those widgets.
 */
#include "settings/panes/snippets/snippet_row.hpp"

#include <QVBoxLayout>

#include "settings/panes/snippets/snippet_title_line.hpp"
#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/token_label.hpp"

namespace vesk {

SnippetRow::SnippetRow(const Snippet& snippet, const SnippetCollection& collection, const std::string& preview,
                       bool selected, SymbolIcons& symbols, std::function<void()> onSelect, QWidget* parent)
    : SelectableRow(selected, 8, std::move(onSelect), parent), id_(snippet.id) {
  setObjectName("snippetRow");
  auto* stack = new QVBoxLayout(this);
  stack->setContentsMargins(9, 7, 9, 7);
  stack->setSpacing(spacing::snug);

  // Without a value here the title line makes no pill, so trigger() returns null for this row.
  const auto trigger = collection.expansionText(snippet);
  first_ =
      new SnippetTitleLine(QString::fromStdString(snippet.name.empty() ? "Untitled" : snippet.name),
                           snippet.isEnabled ? &SettingsTokens::fg : &SettingsTokens::fg3, snippet.pendingReview,
                           trigger ? std::optional(QString::fromStdString(*trigger)) : std::nullopt, symbols, this);
  stack->addWidget(first_);

  preview_ = new TokenLabel(QString::fromStdString(preview), &SettingsTokens::fg2, kitFont(textSize::footnote),
                            TokenLabel::Lines::one, this);
  stack->addWidget(preview_);
}

TokenLabel* SnippetRow::name() const { return first_->name(); }
ReviewBadge* SnippetRow::badge() const { return first_->badge(); }
Pill* SnippetRow::trigger() const { return first_->trigger(); }

}  // namespace vesk
