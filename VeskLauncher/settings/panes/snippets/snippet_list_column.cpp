#include "settings/panes/snippets/snippet_list_column.hpp"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "settings/kit/kit_paint.hpp"
#include "settings/kit/rows_scroll_area.hpp"
#include "settings/kit/symbol_button.hpp"
#include "settings/kit/symbol_view.hpp"
#include "settings/kit/token_label.hpp"
#include "settings/panes/snippets/bar_button.hpp"
#include "settings/panes/snippets/rounded_box.hpp"
#include "settings/panes/snippets/snippet_row.hpp"
#include "settings/panes/snippets/snippet_texts.hpp"
#include "settings/panes/web_searches/plain_text_field.hpp"

namespace vesk {

SnippetListColumn::SnippetListColumn(AppModel& model, SnippetsPaneState& state, SymbolIcons& symbols,
                                     std::function<void()> changed, QWidget* parent)
    : QWidget(parent), model_(model), state_(state), symbols_(symbols), changed_(std::move(changed)) {
  setObjectName("snippetListColumn");
  setFixedWidth(240);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(8, 10, 8, 10);
  column->setSpacing(2);

  auto* filterBox = new RoundedBox(&SettingsTokens::field, nullptr, 7, QMargins(8, 0, 8, 0), this);
  filterBox->setFixedHeight(28);
  filterBox->row()->setSpacing(6);
  filterBox->row()->addWidget(new SymbolView(symbols_, "magnifyingglass", 12, &SettingsTokens::fg3, QSize(14, 14)));
  filter_ = new PlainTextField("Filter snippets", kitFont(13), &SettingsTokens::fg, "Filter snippets");
  filter_->setObjectName("snippetFilter");
  QObject::connect(filter_, &QLineEdit::textEdited, this, [this](const QString& text) {
    state_.filter = text.toStdString();
    changed_();
  });
  filterBox->row()->addWidget(filter_, 1);
  clear_ = new SymbolButton(symbols_, "xmark.circle.fill", 12, &SettingsTokens::fg3, QSize(16, 16));
  clear_->setToolTip("Clear");
  clear_->setAccessibleName("Clear filter");
  QObject::connect(clear_, &QAbstractButton::clicked, this, [this] {
    state_.filter.clear();
    changed_();
  });
  filterBox->row()->addWidget(clear_);
  column->addWidget(filterBox);
  column->addSpacing(4);  // 6 below the field, with the column's own 2

  selectHint_ = new TokenLabel("Select a collection", &SettingsTokens::fg3, kitFont(12), TokenLabel::Lines::one, this);
  selectHint_->setAlignment(Qt::AlignCenter);
  column->addWidget(selectHint_, 1);

  list_ = new QWidget(this);
  auto* listLayout = new QVBoxLayout(list_);
  listLayout->setContentsMargins(0, 0, 0, 0);
  listLayout->setSpacing(6);
  listLayout->addWidget(rowsScrollArea(rowsLayout_, list_), 1);
  // After the rows: the rows go in before it.
  empty_ = new TokenLabel("", &SettingsTokens::fg3, kitFont(12), TokenLabel::Lines::wrapped);
  empty_->setObjectName("snippetListEmpty");
  empty_->setAlignment(Qt::AlignHCenter);
  empty_->setContentsMargins(0, 8, 0, 0);
  rowsLayout_->insertWidget(0, empty_);

  auto* bar = new QHBoxLayout;
  bar->setSpacing(2);
  plus_ = barButton(symbols_, "plus", "Add", list_);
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

void SnippetListColumn::refresh() {
  filter_->showText(QString::fromStdString(state_.filter));
  clear_->setVisible(!state_.filter.empty());

  const auto& collections = model_.snippetCollections.get();
  const auto index = selectedCollectionIndex(collections, state_.collectionID);
  selectHint_->setVisible(!index);
  list_->setVisible(index.has_value());
  minus_->setEnabled(state_.snippetID.has_value());

  discardListRows(rows_);
  if (!index) return;
  const SnippetCollection& collection = collections[*index];
  const std::vector<Snippet> shown = filteredSnippets(collection.snippets, state_.filter);
  const PreviewContext context = currentPreviewContext();
  for (const Snippet& snippet : shown) {
    auto* row = new SnippetRow(snippet, collection, rowPreview(snippet.content, context), state_.snippetID == snippet.id,
                               symbols_, [this, id = snippet.id] {
                                 state_.snippetID = id;
                                 changed_();
                               });
    appendListRow(*rowsLayout_, rows_, row);
  }
  empty_->setText(QString::fromStdString(emptyListText(collection.snippets)));
  empty_->setVisible(shown.empty());
}

}  // namespace vesk
