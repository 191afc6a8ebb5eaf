/*
 * Edits a number that lives in a binding; the widget itself keeps only the text it last showed. A
 * click reads the binding, works out the next value within the range and passes it to step(),
 * which writes it and calls refresh(). The text, the accessible description and the enabled state
 * of both buttons are all set in refresh(), so call it after the value changes by another route.
 */
#include "ui/vesk_stepper.hpp"

#include <QHBoxLayout>
#include <QPainter>

#include "ui/buttons.hpp"
#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/settings_tokens.hpp"
#include "ui/token_label.hpp"

namespace vesk {

namespace {

constexpr double kRadius = 6;

// The rounded box behind the two buttons, with the divider between them.
class StepperControl final : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    const SettingsTokens& t = tokensOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    fillRounded(painter, rect(), kRadius, t.ctl);
    // Starts at x = 24, where the minus button ends, in the one point by which the control is
    // wider than its two buttons.
    painter.fillRect(QRectF(24, 0, 0.5, 22), t.ctlb);
    // Drawn last, so that the outline lies over the fill and the ends of the divider.
    strokeInside(painter, rect(), kRadius, t.ctlb);
  }
};

}  // namespace

VeskStepper::VeskStepper(const QString& label, Binding<std::int64_t> value, StepperRange range, QWidget* parent)
    : QWidget(parent), value_(std::move(value)), range_(range) {
  setObjectName("veskStepper");
  setAccessibleName(label);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(spacing::roomy);
  text_ = new TokenLabel({}, &SettingsTokens::fg, kitFont(textSize::body), TokenLabel::Lines::one);
  text_->setObjectName("stepperValue");
  text_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  row->addWidget(text_, 0, Qt::AlignVCenter);

  control_ = new StepperControl;
  // Two buttons of 24 and one point for the divider; the button sizes below and the numbers in
  // StepperControl's painting must change together with this.
  control_->setFixedSize(48 + 1, 22);
  auto* buttons = new QHBoxLayout(control_);
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->setSpacing(spacing::hairline);
  const auto sign = [](Sign which) {
    // Captures the sign by value, as the button calls this function long after the constructor has
    // returned.
    return [which](QPainter& painter, const QRectF& area, const QColor& colour) {
      paintSign(painter, which, 10, area, colour);
    };
  };
  minus_ = new SymbolButton("minus", sign(Sign::minus), &SettingsTokens::fg, QSize(24, 22));
  minus_->setObjectName("stepperMinus");
  plus_ = new SymbolButton("plus", sign(Sign::plus), &SettingsTokens::fg, QSize(24, 22));
  plus_->setObjectName("stepperPlus");
  for (SymbolButton* button : {minus_, plus_}) {
    button->setDisabledOpacity(0.35);
    buttons->addWidget(button);
  }
  row->addWidget(control_, 0, Qt::AlignVCenter);

  QObject::connect(minus_, &QAbstractButton::clicked, this, [this] { step(steppedDown(value_.get(), range_)); });
  QObject::connect(plus_, &QAbstractButton::clicked, this, [this] { step(steppedUp(value_.get(), range_)); });
  refresh();
}

void VeskStepper::step(std::int64_t to) {
  // The text comes from reading the binding again, not from `to`, so it shows what the binding
  // holds after the write.
  value_.set(to);
  refresh();
}

void VeskStepper::refresh() {
  const std::int64_t value = value_.get();
  const QString text = QString::fromStdString(stepperText(value));
  text_->setText(text);
  // Keeps room for the whole number, since a one-line label is cut with "…" when squeezed. It is
  // set again for each value, so going from 10 to 9 gives the room back.
  text_->setMinimumWidth(text_->fontMetrics().horizontalAdvance(text));
  setAccessibleDescription(text);
  minus_->setEnabled(canStepDown(value, range_));
  plus_->setEnabled(canStepUp(value, range_));
}

QString VeskStepper::valueText() const { return text_->text(); }

}  // namespace vesk
