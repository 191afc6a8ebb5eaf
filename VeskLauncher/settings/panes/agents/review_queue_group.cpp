/*
 * Shows the model's marked items as rows of a card and sends button presses back to the model. A
 * deletion sets a model list, the followed list then calls refresh(), and refresh() reads the
 * model again. shown_ holds the values behind the current row views, so a change that leaves the
 * queue equal rebuilds no rows.
 */
#include "settings/panes/agents/review_queue_group.hpp"

#include <QVBoxLayout>

#include "model/app_model.hpp"
#include "settings/lists/card_rows.hpp"
#include "settings/panes/agents/review_row_view.hpp"
#include "ui/follow_published.hpp"
#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/settings_form.hpp"
#include "ui/token_label.hpp"

namespace vesk {

ReviewQueueGroup::ReviewQueueGroup(AppModel& model, SymbolIcons& symbols, QWidget* parent)
    : QWidget(parent), model_(model), symbols_(symbols) {
  setObjectName("reviewQueueGroup");
  auto* stack = new QVBoxLayout(this);
  stack->setContentsMargins(0, 0, 0, 0);
  group_ =
      new SettingsGroup(QString::fromStdString(reviewGroupTitle(0)),
                        QString("Agents can read your workflows and snippets, but only change or delete the ones they "
                                "created. Any change puts the item back here."));
  stack->addWidget(group_);
  // refresh() writes to this label without a null test, so it must be found before the lists are
  // followed below.
  title_ = group_->findChild<TokenLabel*>("groupTitle");

  empty_ =
      new TokenLabel("Nothing to review.", &SettingsTokens::fg2, kitFont(textSize::body), TokenLabel::Lines::wrapped);
  empty_->setObjectName("nothingToReview");
  empty_->setContentsMargins(14, 0, 14, 0);
  empty_->setMinimumHeight(44);
  empty_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  group_->addRow(empty_);

  followPublished(*this, model.workflows, [this] { refresh(); });
  followPublished(*this, model.snippetCollections, [this] { refresh(); });
}

void ReviewQueueGroup::deleteWorkflow(const std::string& id) {
  // An unknown id leaves the list unset, so its followers are not called for nothing.
  if (auto kept = ReviewQueue::withoutWorkflow(model_.workflows.get(), id)) model_.workflows.set(std::move(*kept));
}

void ReviewQueueGroup::deleteSnippet(const std::string& id) {
  if (auto kept = ReviewQueue::withoutSnippet(model_.snippetCollections.get(), id)) {
    model_.snippetCollections.set(std::move(*kept));
  }
}

void ReviewQueueGroup::refresh() {
  title_->setText(QString::fromStdString(reviewGroupTitle(model_.pendingReviewCount())));
  std::vector<ReviewRow> rows = ReviewQueue::rows(model_.workflows.get(), model_.snippetCollections.get());
  // The title is already up to date here. In a new group shown_ is empty, so an empty queue
  // returns at this point and the "Nothing to review." line stays as it was built.
  if (rows == shown_) return;
  shown_ = std::move(rows);

  // A row may be going away from inside its own button's click: replaceCardRows hides it now
  // and destroys it once that click is over.
  replaceCardRows(*group_->card(), rowViews_, shown_, nullptr, [this](const ReviewRow& row) {
    const bool workflow = row.kind == ReviewRow::Kind::workflow;
    // The id is copied because row belongs to shown_, which the next refresh replaces while the
    // button may still be in use.
    auto approve = [this, id = row.id, workflow] {
      if (workflow) model_.approveWorkflow(id);
      else model_.approveSnippet(id);
    };
    auto remove = [this, id = row.id, workflow] {
      if (workflow) deleteWorkflow(id);
      else deleteSnippet(id);
    };
    return new ReviewRowView(row, approve, remove, symbols_);
  });
  empty_->setVisible(shown_.empty());
}

}  // namespace vesk
