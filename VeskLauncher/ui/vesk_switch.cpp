/*
 * Keeps a checkable button, a binding and a sliding knob in step. A toggle writes the new state to
 * the binding and then reads it back, so a binding that did not take the value turns the switch
 * back. State changes reach slide() through the two QAbstractButton hooks, and the animation moves
 * knob_, from which painting takes both the knob's place and the track's colour.
 */
#include "ui/vesk_switch.hpp"

#include <QPainter>
#include <QSignalBlocker>

#include "ui/focus_ring.hpp"
#include "ui/kit_paint.hpp"
#include "ui/settings_tokens.hpp"

namespace vesk {

VeskSwitch::VeskSwitch(QWidget* parent) : QAbstractButton(parent) {
  setObjectName("veskSwitch");
  setCheckable(true);
  setFixedSize(34, 20);
  setCursor(Qt::PointingHandCursor);
  setFocusRingRadius(*this, 10);
  animation_.setDuration(kAnimationMs);
  animation_.setEasingCurve(QEasingCurve::OutQuad);
  QObject::connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    knob_ = value.toDouble();
    update();
  });
  // Toggled, not clicked: an assistive technology's toggle writes as a click does; refresh()
  // shows a value without the signal.
  QObject::connect(this, &QAbstractButton::toggled, this, [this](bool on) {
    if (binding_.set) binding_.set(on);
    refresh();
  });
}

void VeskSwitch::bind(Binding<bool> binding) {
  binding_ = std::move(binding);
  refresh();
  // After refresh(), which may have started a slide: a newly bound value shows at its end without
  // one.
  animation_.stop();
  knob_ = isChecked() ? 1 : 0;
}

void VeskSwitch::refresh() {
  if (!binding_.get) return;
  // Without this, showing a value would emit toggled and write it back to the binding.
  QSignalBlocker quiet(this);
  setChecked(binding_.get());
}

void VeskSwitch::checkStateSet() { slide(); }

void VeskSwitch::nextCheckState() {
  // During a click Qt does not call checkStateSet(), so the slide is started here, once the
  // toggled handler has settled the state.
  QAbstractButton::nextCheckState();
  slide();
}

void VeskSwitch::slide() {
  const double target = isChecked() ? 1 : 0;
  // A repeated call for the same end lets the running slide finish instead of starting its time
  // again.
  if (animation_.state() == QAbstractAnimation::Running && animation_.endValue().toDouble() == target) return;
  if (knob_ == target) return;
  animation_.stop();
  // Starts from where the knob is now, so a switch flipped in mid-slide turns round without a
  // jump.
  animation_.setStartValue(knob_);
  animation_.setEndValue(target);
  animation_.start();
}

void VeskSwitch::paintEvent(QPaintEvent*) {
  const SettingsTokens& t = tokensOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setOpacity(isEnabled() ? 1 : 0.45);
  const QRectF track(0, 0, 34, 20);
  fillRounded(painter, track, 10, mixedColour(t.switchOff, SettingsTokens::success(), knob_));
  // The knob's 20-point box slides from the left end to the right end.
  const QRectF knob(2 + 14 * knob_, 2, 16, 16);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgbF(0, 0, 0, 0.18f));
  painter.drawEllipse(knob.translated(0, 0.5).adjusted(-0.5, -0.5, 0.5, 0.5));
  painter.setBrush(Qt::white);
  painter.drawEllipse(knob);
}

}  // namespace vesk
