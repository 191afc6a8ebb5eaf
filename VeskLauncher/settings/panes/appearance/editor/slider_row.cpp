/*
 * Joins a caption, a slider and a value label into one row. A user's move goes out through the
 * write callback as a converted value; the label changes only in showValue, so the owner has to
 * call that after a write for the new number to appear.
 */
#include "settings/panes/appearance/editor/slider_row.hpp"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSlider>

#include "ui/kit_paint.hpp"
#include "ui/token_label.hpp"

namespace vesk {

SliderRow::SliderRow(const SliderSpec& spec, std::function<void(double)> write, QWidget* parent)
    : QWidget(parent), spec_(spec) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  auto* label = new TokenLabel(spec.label, &SettingsTokens::fg, kitFont(12.5), TokenLabel::Lines::one);
  label->setFixedWidth(96);
  row->addWidget(label);
  slider_ = new QSlider(Qt::Horizontal);
  slider_->setRange(0, sliderSteps(spec));
  // Qt's default page step of 10 would jump across most of a short range.
  slider_->setPageStep(1);
  slider_->setAccessibleName(spec.label);
  slider_->setFocusPolicy(Qt::StrongFocus);
  row->addWidget(slider_, 1);
  value_ = new TokenLabel(QString(), &SettingsTokens::fg2, kitFont(12.5), TokenLabel::Lines::one);
  value_->setFixedWidth(34);
  value_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  row->addWidget(value_);
  connect(slider_, &QSlider::valueChanged, this,
          [this, write = std::move(write)](int position) { write(sliderValue(spec_, position)); });
}

void SliderRow::showValue(double stored) {
  // Without the blocker, setValue would emit valueChanged and write the rounded value back: a
  // stored width of 485 would become 490.
  QSignalBlocker quiet(slider_);
  slider_->setValue(sliderPosition(spec_, stored));
  value_->setText(QString::fromStdString(sliderValueText(spec_, stored)));
}

}  // namespace vesk
