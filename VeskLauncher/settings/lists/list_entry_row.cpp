/*
 * Lays out a list entry from left to right as icon, text column and remove button, and forwards
 * the button's click to the caller's function. The text column starts with the label alone;
 * setDetail() adds a second line later.
 */
#include "settings/lists/list_entry_row.hpp"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/buttons.hpp"
#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/token_label.hpp"

namespace vesk {

ListEntryRow::ListEntryRow(QWidget* icon, const QString& text, const QString& removeName, SymbolIcons& symbols,
                           std::function<void()> remove, QWidget* parent)
    : QWidget(parent) {
  setMinimumHeight(44);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 8, 14, 8);
  row->setSpacing(spacing::section);
  row->addWidget(icon, 0, Qt::AlignVCenter);
  texts_ = new QVBoxLayout;
  texts_->setSpacing(spacing::hairline);
  label_ = new TokenLabel(text, &SettingsTokens::fg, kitFont(textSize::body), TokenLabel::Lines::one);
  // Equal stretches above and below keep the text centred, with one line or two.
  texts_->addStretch(1);
  texts_->addWidget(label_);
  texts_->addStretch(1);
  row->addLayout(texts_, 1);
  row->addSpacing(8);
  remove_ = new RemoveButton(symbols, removeName);
  QObject::connect(remove_, &QAbstractButton::clicked, this, [remove = std::move(remove)] { remove(); });
  row->addWidget(remove_, 0, Qt::AlignVCenter);
}

void ListEntryRow::setDetail(const QString& text) {
  if (!detail_) {
    detail_ = new TokenLabel(text, &SettingsTokens::fg3, kitFont(textSize::caption), TokenLabel::Lines::one, this);
    // The label sits at index 1, after the upper stretch, so the detail goes in at 2, ahead of the
    // lower stretch.
    texts_->insertWidget(texts_->indexOf(label_) + 1, detail_);
  }
  detail_->setText(text);
}

}  // namespace vesk
