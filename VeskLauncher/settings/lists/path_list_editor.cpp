/*
 * Shows a bound list of folder paths as rows in a settings card and writes the user's additions
 * and removals back to the binding. The edits leave the rows alone; refresh() redraws them once
 * the binding differs from shown_, the list last drawn.
 */
#include "settings/lists/path_list_editor.hpp"

#include <QHBoxLayout>

#include "foundation/path_text.hpp"
#include "platform/file_picker.hpp"
#include "settings/lists/card_rows.hpp"
#include "settings/lists/folder_paths.hpp"
#include "settings/lists/list_edits.hpp"
#include "settings/lists/path_list_row.hpp"
#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/list_rows.hpp"
#include "ui/settings_form.hpp"
#include "ui/token_label.hpp"

namespace vesk {

PathListEditor::PathListEditor(SettingsCard& card, Binding<std::vector<std::string>> paths, const QString& emptyText,
                               PathListServices services)
    : QObject(&card), card_(card), paths_(std::move(paths)), services_(services) {
  emptyRow_ = new QWidget;
  emptyRow_->setObjectName("pathListEmptyRow");
  emptyRow_->setMinimumHeight(44);
  auto* empty = new QHBoxLayout(emptyRow_);
  empty->setContentsMargins(14, 0, 14, 0);
  emptyText_ = new TokenLabel(emptyText, &SettingsTokens::fg2, kitFont(textSize::body), TokenLabel::Lines::one);
  empty->addWidget(emptyText_, 1, Qt::AlignVCenter);
  // Stays in the card for good and is only shown or hidden; it is not in rows_, so replaceCardRows
  // never discards it.
  card_.addRow(emptyRow_);
  addRow_ = new AddRow(QString::fromUtf8("Add Folder\u2026"), [this] { add(); });
  card_.addRow(addRow_);
  refresh();
}

void PathListEditor::refresh() {
  std::vector<std::string> list = paths_.get();
  if (shown_ == list) return;
  shown_ = list;
  emptyRow_->setVisible(list.empty());
  replaceCardRows(card_, rows_, list, addRow_, [this](const std::string& path) {
    // The handler copies the path, which refers into the local list, and reads the binding at the
    // click, so edits made since the row was drawn are kept.
    return new PathListRow(path, services_.symbols, [this, path] { paths_.set(removingEvery(paths_.get(), path)); });
  });
}

void PathListEditor::add() {
  PickRequest request;
  request.kind = PickRequest::Kind::folders;
  request.title = "Add Folder";
  const auto chosen = services_.picker.choose(request);
  // Read after the picker returns, to include changes made while it was open.
  const std::vector<std::string> current = paths_.get();
  std::vector<std::string> updated = addingFolders(current, chosen, path::homeDirectory());
  if (updated != current) paths_.set(updated);
}

}  // namespace vesk
