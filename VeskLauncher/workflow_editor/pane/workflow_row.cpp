/*
 * Lays out one workflow as a checkbox beside a column of name, optional keyword and optional
 * review badge. The values are read once in the constructor and no reference to the workflow is
 * kept, so a changed workflow needs a new row. Selecting is left to SelectableRow, which receives
 * onSelect, while toggling goes out through onToggle.
 */
#include "workflow_editor/pane/workflow_row.hpp"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/review.hpp"
#include "ui/token_label.hpp"
#include "workflow_editor/pane/workflow_list_edits.hpp"

namespace vesk {

WorkflowRow::WorkflowRow(const Workflow& workflow, bool selected, SymbolIcons& symbols, std::function<void()> onSelect,
                         std::function<void(bool)> onToggle, QWidget* parent)
    : SelectableRow(selected, 8, std::move(onSelect), parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(9, 7, 9, 7);
  row->setSpacing(spacing::roomy);
  checkbox_ = new QCheckBox(this);
  // The state is set before the signal is connected below; the other way round, building a row for
  // an enabled workflow would report a toggle and write to the model.
  checkbox_->setChecked(workflow.isEnabled);
  checkbox_->setEnabled(!workflow.pendingReview);
  checkbox_->setToolTip(workflow.pendingReview ? "Approve this workflow to enable it" : "Enabled");
  QObject::connect(checkbox_, &QCheckBox::toggled, this, [toggle = std::move(onToggle)](bool on) { toggle(on); });
  row->addWidget(checkbox_, 0, Qt::AlignTop);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(spacing::tight);
  name_ = new TokenLabel(QString::fromStdString(workflow.name.empty() ? "Untitled" : workflow.name),
                         workflow.isEnabled ? &SettingsTokens::fg : &SettingsTokens::fg3,
                         kitFont(textSize::body, QFont::Medium), TokenLabel::Lines::one, this);
  // Names that differ only late ("… images 1", "… images 2") stay tellable apart when cut.
  name_->setElideMode(Qt::ElideMiddle);
  texts->addWidget(name_);
  // Without a keyword no label is made, so keyword_ stays null and the row is one line shorter.
  if (const auto keyword = rowKeyword(workflow)) {
    keyword_ = new TokenLabel(QString::fromStdString(*keyword), &SettingsTokens::fg3,
                              kitMonospacedFont(textSize::caption), TokenLabel::Lines::one, this);
    texts->addWidget(keyword_);
  }
  if (workflow.pendingReview) texts->addWidget(new ReviewBadge(symbols, this), 0, Qt::AlignLeft);
  // The texts take all the width the checkbox leaves.
  row->addLayout(texts, 1);
}

}  // namespace vesk
