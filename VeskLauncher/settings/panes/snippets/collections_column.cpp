/*
 * Stacks the list of collections, the import progress and a bar of buttons, and turns clicks into
 * calls of the owner's actions. The column subscribes to nothing: the owner calls refresh() after
 * the model or the selection changed, and refreshImport() after the import's state changed. The
 * constructor calls neither, so there are no rows until the first refresh().
 */
#include "settings/panes/snippets/collections_column.hpp"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "settings/panes/snippets/bar_button.hpp"
#include "settings/panes/snippets/collection_row.hpp"
#include "settings/panes/snippets/import_progress_view.hpp"
#include "ui/buttons.hpp"
#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/list_rows.hpp"
#include "ui/token_label.hpp"

namespace vesk {

CollectionsColumn::CollectionsColumn(AppModel& model, SnippetsPaneState& state, SymbolIcons& symbols,
                                     CollectionsColumnActions actions, QWidget* parent)
    : QWidget(parent), model_(model), state_(state), symbols_(symbols), actions_(std::move(actions)) {
  setObjectName("collectionsColumn");
  setFixedWidth(210);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(8, 10, 8, 10);
  column->setSpacing(spacing::tight);
  auto* title = new TokenLabel("Collections", &SettingsTokens::fg3, kitFont(textSize::caption, QFont::DemiBold),
                               TokenLabel::Lines::one);
  title->setContentsMargins(8, 4, 8, 6);
  column->addWidget(title);

  // rowsLayout_ is still null here and is set by this call; refresh() dereferences it. The stretch
  // of 1 gives the list the spare height and keeps the progress and the bar at the bottom.
  column->addWidget(rowsScrollArea(rowsLayout_, this), 1);
  progress_ = new ImportProgressView(this);
  column->addWidget(progress_);

  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(0, 6, 0, 0);
  bar->setSpacing(spacing::tight);
  plus_ = barButton(symbols_, "plus", "Add", this);
  // The actions are read from the member at click time, as the parameter was moved from. All of
  // them have to be set: calling an empty std::function throws.
  QObject::connect(plus_, &QAbstractButton::clicked, this, [this] { actions_.add(); });
  minus_ = barButton(symbols_, "minus", "Remove", this);
  QObject::connect(minus_, &QAbstractButton::clicked, this, [this] { actions_.remove(); });
  import_ =
      new TextButton(QString::fromUtf8("Import Alfred\u2026"), kitFont(textSize::callout), &SettingsTokens::fg2, this);
  import_->setObjectName("importAlfredButton");
  import_->setToolTip(QString::fromUtf8("Import Alfred Snippets\u2026 (.alfredsnippets)"));
  QObject::connect(import_, &QAbstractButton::clicked, this, [this] { actions_.import(); });
  bar->addWidget(plus_);
  bar->addWidget(minus_);
  bar->addStretch(1);
  bar->addWidget(import_);
  column->addLayout(bar);
}

void CollectionsColumn::refreshImport() {
  progress_->setImporting(state_.importing);
  import_->setEnabled(!state_.importing);
}

void CollectionsColumn::refresh() {
  // Without a selected collection there is nothing to remove.
  minus_->setEnabled(state_.collectionID.has_value());
  // The old rows go first, so that rows_ ends up holding just the rows made below.
  discardListRows(rows_);
  // Each row captures its collection's id by value, because the loop's reference does not outlast
  // this call. With no selection the optional equals no id, and no row is drawn selected.
  for (const SnippetCollection& collection : model_.snippetCollections.get()) {
    auto* row =
        new CollectionRow(collection, state_.collectionID == collection.id, symbols_, [this, id = collection.id] {
          // The selection changes before the owner hears of it, so a refresh made from changed()
          // already draws the new row as selected.
          selectCollection(state_, id);
          actions_.changed();
        });
    appendListRow(*rowsLayout_, rows_, row);
  }
}

}  // namespace vesk
