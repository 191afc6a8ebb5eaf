#include "ui/settings_row.hpp"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/kit_paint.hpp"
#include "ui/token_label.hpp"

namespace vesk {

SettingsRow::SettingsRow(const QString& label, const std::optional<QString>& detail, QWidget* parent)
    : QWidget(parent) {
  setObjectName("settingsRow");
  setMinimumHeight(44);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 8, 14, 8);
  row->setSpacing(0);
  auto* column = new QVBoxLayout;
  column->setSpacing(2);
  label_ = new TokenLabel(label, &SettingsTokens::fg, kitFont(13), TokenLabel::Lines::wrapped);
  label_->setObjectName("rowLabel");
  column->addWidget(label_);
  if (detail) {
    detail_ = new TokenLabel(*detail, &SettingsTokens::fg2, kitFont(12), TokenLabel::Lines::wrapped);
    detail_->setObjectName("rowDetail");
    column->addWidget(detail_);
  }
  row->addLayout(column, 1);
  // The 8-point minimum of the space between the texts and the controls, with the 14
  // points on either side of it.
  row->addSpacing(14 + 8 + 14);
  trailing_ = new QHBoxLayout;
  trailing_->setSpacing(14);
  row->addLayout(trailing_);
}

void SettingsRow::addTrailing(QWidget* control) { trailing_->addWidget(control, 0, Qt::AlignVCenter); }

}  // namespace vesk
