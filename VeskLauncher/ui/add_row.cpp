/*
 * Lays out the button at its natural width with a stretch behind it, which keeps the rest of the
 * row outside the button.
 */
#include "ui/add_row.hpp"

#include <QHBoxLayout>

#include "ui/buttons.hpp"
#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"

namespace vesk {

AddRow::AddRow(const QString& title, std::function<void()> action, QWidget* parent) : QWidget(parent) {
  setObjectName("addRow");
  setMinimumHeight(40);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 8, 14, 8);
  button_ = new TextButton("+ " + title, kitFont(textSize::body), &SettingsTokens::acc);
  button_->setObjectName("addButton");
  // The action is moved into the connection and called unchecked, so it must hold a callable.
  QObject::connect(button_, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
  row->addWidget(button_, 0, Qt::AlignVCenter);
  row->addStretch(1);
}

}  // namespace vesk
