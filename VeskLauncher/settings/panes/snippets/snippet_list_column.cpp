/*
 * Shows the filter field and the snippets that pass it, with refresh() working out from the model
 * and the state what is visible. refresh() stores the positions of the matching snippets in
 * shown_, and the rows area then asks makeRow for rows, which finds each snippet through shown_.
 * The handlers change the state or the collections and leave the redrawing to the pane. The
 * constructor doesn't call refresh() either, so the owner has to do it before the column shows
 * anything meaningful.
 */
#include "settings/panes/snippets/snippet_list_column.hpp"

#include <memory>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "settings/panes/snippets/bar_button.hpp"
#include "settings/panes/snippets/rounded_box.hpp"
#include "settings/panes/snippets/snippet_row.hpp"
#include "ui/buttons.hpp"
#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/list_rows.hpp"
#include "ui/plain_text_field.hpp"
#include "ui/symbol_view.hpp"
#include "ui/token_label.hpp"

namespace vesk {

SnippetListColumn::SnippetListColumn(AppModel& model, SnippetsPaneState& state, SymbolIcons& symbols,
                                     std::function<void()> changed, QWidget* parent)
    : QWidget(parent), model_(model), state_(state), symbols_(symbols), changed_(std::move(changed)) {
  setObjectName("snippetListColumn");
  setFixedWidth(240);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(8, 10, 8, 10);
  column->setSpacing(spacing::tight);

  auto* filterBox = new RoundedBox(&SettingsTokens::field, nullptr, 7, QMargins(8, 0, 8, 0), this);
  filterBox->setFixedHeight(28);
  filterBox->row()->setSpacing(spacing::regular);
  filterBox->row()->addWidget(new SymbolView(symbols_, "magnifyingglass", 12, &SettingsTokens::fg3, QSize(14, 14)));
  filter_ = new PlainTextField("Filter snippets", kitFont(textSize::body), &SettingsTokens::fg, "Filter snippets");
  filter_->setObjectName("snippetFilter");
  // textEdited comes from the user's typing and not from text set by code, so filling the field in
  // refresh() doesn't lead back here.
  QObject::connect(filter_, &QLineEdit::textEdited, this, [this](const QString& text) {
    state_.filter = text.toStdString();
    changed_();
  });
  filterBox->row()->addWidget(filter_, 1);
  clear_ = new SymbolButton(symbols_, "xmark.circle.fill", 12, &SettingsTokens::fg3, QSize(16, 16));
  clear_->setToolTip("Clear");
  clear_->setAccessibleName("Clear filter");
  // Clears only the state; the field itself is emptied by the next refresh().
  QObject::connect(clear_, &QAbstractButton::clicked, this, [this] {
    state_.filter.clear();
    changed_();
  });
  filterBox->row()->addWidget(clear_);
  column->addWidget(filterBox);
  column->addSpacing(4);  // 6 below the field, with the column's own 2

  selectHint_ = new TokenLabel("Select a collection", &SettingsTokens::fg3, kitFont(textSize::callout),
                               TokenLabel::Lines::one, this);
  selectHint_->setAlignment(Qt::AlignCenter);
  // The hint and the list both have stretch 1, and refresh() shows just one of them, which then
  // fills the column below the filter.
  column->addWidget(selectHint_, 1);

  list_ = new QWidget(this);
  auto* listLayout = new QVBoxLayout(list_);
  listLayout->setContentsMargins(0, 0, 0, 0);
  listLayout->setSpacing(spacing::regular);
  rowsArea_ = new WindowedRowsArea(list_);
  listLayout->addWidget(rowsArea_, 1);
  // In place of the rows when there are none.
  empty_ = new TokenLabel("", &SettingsTokens::fg3, kitFont(textSize::callout), TokenLabel::Lines::wrapped);
  empty_->setObjectName("snippetListEmpty");
  empty_->setAlignment(Qt::AlignHCenter);
  empty_->setContentsMargins(0, 8, 0, 0);
  rowsArea_->setTopWidget(empty_);

  auto* bar = new QHBoxLayout;
  bar->setSpacing(spacing::tight);
  plus_ = barButton(symbols_, "plus", "Add", list_);
  // Neither this button nor "−" calls changed_(), because the pane hears of the change through the
  // collections.
  QObject::connect(plus_, &QAbstractButton::clicked, this, [this] {
    model_.snippetCollections.modify([this](auto& collections) { addSnippet(state_, collections); });
  });
  minus_ = barButton(symbols_, "minus", "Remove", list_);
  QObject::connect(minus_, &QAbstractButton::clicked, this, [this] {
    model_.snippetCollections.modify([this](auto& collections) { removeSelectedSnippet(state_, collections); });
  });
  bar->addWidget(plus_);
  bar->addWidget(minus_);
  bar->addStretch(1);
  listLayout->addLayout(bar);
  column->addWidget(list_, 1);
}

// The order matters: shown_ and previewContext_ must be up to date before setRows, since makeRow
// reads both.
void SnippetListColumn::refresh() {
  filter_->showText(QString::fromStdString(state_.filter));
  clear_->setVisible(!state_.filter.empty());

  const auto& collections = model_.snippetCollections.get();
  const auto index = selectedCollectionIndex(collections, state_.collectionID);
  selectHint_->setVisible(!index);
  list_->setVisible(index.has_value());
  // Depends only on a snippet being selected, so the button stays enabled when the filter hides
  // that snippet.
  minus_->setEnabled(state_.snippetID.has_value());

  // Stays empty when no collection is selected. The loop over the heights then never runs, and so
  // never dereferences an empty index.
  shown_.clear();
  if (index) {
    const SnippetCollection& collection = collections[*index];
    // Holds positions in the unfiltered list: if the first and fourth snippets pass, shown_ is {0,
    // 3}, and row 1 stands for snippet 3.
    shown_ = filteredSnippets(collection.snippets, state_.filter);
    empty_->setText(QString::fromStdString(emptyListText(collection.snippets)));
  }
  empty_->setVisible(index && shown_.empty());
  previewContext_ = currentPreviewContext();
  std::vector<int> heights;
  heights.reserve(shown_.size());
  // Every listed snippet needs a height, even those out of view, and rowHeight keeps that cheap by
  // measuring each kind of row once.
  for (std::size_t at : shown_) heights.push_back(rowHeight(collections[*index].snippets[at], collections[*index]));
  rowsArea_->setRows(heights, [this](std::size_t position, QWidget* parent) { return makeRow(position, parent); });
}

// The cast relies on makeRow being what fills the rows area, so another kind of row there would
// break it.
std::vector<SnippetRow*> SnippetListColumn::rows() const {
  std::vector<SnippetRow*> rows;
  for (QWidget* row : rowsArea_->rows()) rows.push_back(static_cast<SnippetRow*>(row));
  return rows;
}

int SnippetListColumn::rowHeight(const Snippet& snippet, const SnippetCollection& collection) {
  // One slot for each combination of badge and trigger: pending with a keyword is 2 + 1 = 3,
  // pending without one 2, a keyword alone 1, neither 0. A slot once measured is kept as long as
  // the column lives.
  std::optional<int>& height = rowHeights_[(snippet.pendingReview ? 2 : 0) + (snippet.keyword.empty() ? 0 : 1)];
  if (!height) {
    // Measured on a row of that kind laid out as the list lays its own.
    const std::unique_ptr<SnippetRow> sample(
        new SnippetRow(snippet, collection, "Empty", false, symbols_, nullptr, rowsArea_->viewport()));
    // The sample is deleted at the end of this block, which also removes it from the viewport it
    // was made in.
    height = sample->sizeHint().height();
  }
  return *height;
}

// The list is made afresh on every change of the collections; a row asked for before that
// (the collections changed and the pane has not yet heard) is left out.
SnippetRow* SnippetListColumn::makeRow(std::size_t position, QWidget* parent) {
  const auto& collections = model_.snippetCollections.get();
  const auto index = selectedCollectionIndex(collections, state_.collectionID);
  // shown_ may date from a longer list: if it holds 3 and only three snippets are left, at 0 to 2,
  // there is no such snippet and no row is made. `position` itself isn't checked and must lie
  // within shown_.
  if (!index || shown_[position] >= collections[*index].snippets.size()) return nullptr;
  const SnippetCollection& collection = collections[*index];
  const Snippet& snippet = collection.snippets[shown_[position]];
  return new SnippetRow(
      snippet, collection, rowPreview(snippet.content, previewContext_), state_.snippetID == snippet.id, symbols_,
      [this, id = snippet.id] {
        // The row keeps its own copy of the id, because the snippet it was made from may have
        // moved or gone by the time of the click.
        state_.snippetID = id;
        changed_();
      },
      parent);
}

}  // namespace vesk
