#include "settings/panes/snippets/snippet_row.hpp"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/review.hpp"
#include "ui/tag_label.hpp"
#include "ui/token_label.hpp"

namespace vesk {

SnippetRow::SnippetRow(const Snippet& snippet, const SnippetCollection& collection, const std::string& preview,
                       bool selected, SymbolIcons& symbols, std::function<void()> onSelect, QWidget* parent)
    : SelectableRow(selected, 8, std::move(onSelect), parent), id_(snippet.id) {
  setObjectName("snippetRow");
  auto* stack = new QVBoxLayout(this);
  stack->setContentsMargins(9, 7, 9, 7);
  stack->setSpacing(spacing::snug);

  auto* first = new QHBoxLayout;
  first->setSpacing(spacing::regular);
  name_ = new TokenLabel(QString::fromStdString(snippet.name.empty() ? "Untitled" : snippet.name),
                         snippet.isEnabled ? &SettingsTokens::fg : &SettingsTokens::fg3,
                         kitFont(textSize::body, QFont::Medium), TokenLabel::Lines::one, this);
  first->addWidget(name_, 1);
  if (snippet.pendingReview) {
    badge_ = new ReviewBadge(symbols, this);
    first->addWidget(badge_, 0, Qt::AlignVCenter);
  }
  first->addSpacing(4);
  if (const auto trigger = collection.expansionText(snippet)) {
    trigger_ = new Pill(QString::fromStdString(*trigger), true, this);
    first->addWidget(trigger_, 0, Qt::AlignVCenter);
  }
  stack->addLayout(first);

  preview_ = new TokenLabel(QString::fromStdString(preview), &SettingsTokens::fg2, kitFont(textSize::footnote),
                            TokenLabel::Lines::one, this);
  stack->addWidget(preview_);
}

}  // namespace vesk
