/*
 * Edits a list filter's items through a binding, with one box of widgets per item. Each change
 * follows the same path: read the items afresh, alter that copy, write the whole list back. Adding
 * and removing then call refresh(), which compares the ids with those last shown and either
 * rebuilds the rows or just updates their texts; typing in a field goes through edit(), which
 * leaves the rows alone. rows_ and shownIDs_ are filled side by side, so index i means the same
 * item in both.
 */
#include "workflow_editor/inspector/list_items_editor.hpp"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/buttons.hpp"
#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/plain_text_field.hpp"
#include "ui/settings_tokens.hpp"
#include "ui/token_label.hpp"
#include "workflow_editor/inspector/control_box.hpp"
#include "workflow_editor/inspector/list_item_edits.hpp"

namespace vesk {
ListItemsEditor::ListItemsEditor(Binding<std::vector<ListFilterItem>> items, SymbolIcons& symbols, QWidget* parent)
    : QWidget(parent), items_(std::move(items)), symbols_(symbols) {
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(spacing::compact);
  column_->addWidget(
      new TokenLabel("Items", &SettingsTokens::fg2, kitFont(textSize::callout), TokenLabel::Lines::one, this));
  add_ = new TextButton("+ Add Item", kitFont(textSize::subhead), &SettingsTokens::acc, this);
  column_->addWidget(add_, 0, Qt::AlignLeft);
  QObject::connect(add_, &QAbstractButton::clicked, this, [this] {
    auto items = items_.get();
    addListItem(items);
    items_.set(items);
    refresh();
  });
  refresh();
}

void ListItemsEditor::refresh() {
  const auto items = items_.get();
  std::vector<std::string> ids;
  for (const auto& item : items) ids.push_back(item.id);
  // Ids are compared in order, so [a, b] against [b, a] rebuilds as well, while a change of text
  // alone keeps the widgets. Past this line items, rows_ and shownIDs_ have the same length, which
  // makes rows_[i] valid.
  if (ids != shownIDs_) return rebuild(items);
  for (std::size_t i = 0; i < items.size(); ++i) {
    rows_[i].title->showText(QString::fromStdString(items[i].title));
    rows_[i].subtitle->showText(QString::fromStdString(items[i].subtitle));
    rows_[i].argument->showText(QString::fromStdString(items[i].argument));
  }
}

void ListItemsEditor::rebuild(const std::vector<ListFilterItem>& items) {
  for (const Row& row : rows_) {
    column_->removeWidget(row.box);
    // Deletion waits for the event loop, so the old box is hidden now or it would stay visible
    // beside the new rows.
    row.box->hide();
    row.box->deleteLater();  // the remove button of a row may be inside its own click
  }
  rows_.clear();
  shownIDs_.clear();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const ListFilterItem& item = items[i];
    auto* box = new ControlBox(9, this);
    auto* stack = new QVBoxLayout(box);
    stack->setContentsMargins(9, 9, 9, 9);
    stack->setSpacing(spacing::close);
    auto* line = new QHBoxLayout;
    line->setSpacing(spacing::regular);
    auto* title =
        new PlainTextField("Title", kitFont(textSize::subhead, QFont::Medium), &SettingsTokens::fg, "Title", box);
    auto* remove = new SymbolButton(symbols_, "minus.circle", 13, &SettingsTokens::fg2, QSize(18, 18), box);
    remove->setToolTip("Remove item");
    line->addWidget(title, 1);
    line->addWidget(remove);
    stack->addLayout(line);
    auto* subtitle = new PlainTextField("Subtitle", kitFont(textSize::footnote), &SettingsTokens::fg, "Subtitle", box);
    auto* argument = new PlainTextField("Argument ({query})", kitMonospacedFont(textSize::footnote),
                                        &SettingsTokens::fg, "Argument", box);
    stack->addWidget(subtitle);
    stack->addWidget(argument);
    title->showText(QString::fromStdString(item.title));
    subtitle->showText(QString::fromStdString(item.subtitle));
    argument->showText(QString::fromStdString(item.argument));

    // The handlers outlive the items vector this reference points into, so they take their own
    // copy of the id.
    const std::string id = item.id;
    QObject::connect(title, &QLineEdit::textEdited, this,
                     [this, i, id](const QString& text) { edit(i, id, &ListFilterItem::title, text); });
    QObject::connect(subtitle, &QLineEdit::textEdited, this,
                     [this, i, id](const QString& text) { edit(i, id, &ListFilterItem::subtitle, text); });
    QObject::connect(argument, &QLineEdit::textEdited, this,
                     [this, i, id](const QString& text) { edit(i, id, &ListFilterItem::argument, text); });
    QObject::connect(remove, &QAbstractButton::clicked, this, [this, id] {
      auto items = items_.get();
      removeListItems(items, id);
      items_.set(items);
      refresh();
    });
    // The header label is at layout index 0, so item 0 goes to 1 and item 1 to 2, and the add
    // button stays below them.
    column_->insertWidget(1 + static_cast<int>(i), box);
    rows_.push_back(Row{box, title, subtitle, argument, remove});
    shownIDs_.push_back(id);
  }
}

void ListItemsEditor::edit(std::size_t index, const std::string& id, std::string ListFilterItem::*field,
                           const QString& text) {
  auto items = items_.get();
  // The list may have changed since the row was built. Matching both place and id drops a write
  // meant for another item, and lets two items that share an id be edited apart.
  if (index >= items.size() || items[index].id != id) return;
  items[index].*field = text.toStdString();
  items_.set(items);
}

}  // namespace vesk
