#include "ui/settings_form.hpp"

#include <QVBoxLayout>

namespace vesk {

SettingsForm::SettingsForm(QWidget* parent) : QScrollArea(parent) {
  setObjectName("settingsForm");
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setAutoFillBackground(false);
  auto* content = new QWidget;
  stack_ = new QVBoxLayout(content);
  stack_->setContentsMargins(28, 4, 28, 28);
  stack_->setSpacing(22);
  stack_->addStretch(1);
  setWidget(content);
  // QScrollArea fills the widget it is given; the pane's background shows through instead.
  content->setAutoFillBackground(false);
}

SettingsForm* SettingsForm::filling(QWidget& pane) {
  auto* stack = new QVBoxLayout(&pane);
  stack->setContentsMargins(0, 0, 0, 0);
  auto* form = new SettingsForm;
  stack->addWidget(form);
  return form;
}

void SettingsForm::add(QWidget* widget) { stack_->insertWidget(stack_->count() - 1, widget); }

void SettingsForm::setSpacing(int points) { stack_->setSpacing(points); }

}  // namespace vesk
