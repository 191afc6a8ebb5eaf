/*
 * Paints the number and the check mark from a single value, progress_, which runs from 0 to 1.
 * setDone moves that value, through the animation while the badge is visible and in one jump while
 * it is hidden. Each animation step stores the value and asks for a repaint.
 */
#include "onboarding/step_badge.hpp"

#include <QPainter>

#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/settings_tokens.hpp"

namespace vesk {

namespace {
constexpr int kSide = 28;
}

StepBadge::StepBadge(SymbolIcons& symbols, int number, QWidget* parent)
    : QWidget(parent), symbols_(symbols), number_(number) {
  setObjectName("stepBadge");
  setFixedSize(kSide, kSide);
  animation_.setDuration(kAnimationMs);
  animation_.setEasingCurve(QEasingCurve::OutQuad);
  QObject::connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    progress_ = value.toDouble();
    update();
  });
}

void StepBadge::setDone(bool done) {
  // A repeated call with the same state must not restart a fade that is under way.
  if (done == done_) return;
  done_ = done;
  // Stopped before either path below: a fade still running would overwrite the value set for a
  // hidden badge.
  animation_.stop();
  if (!isVisible()) {
    // Nothing to watch: the badge simply shows its state when it appears.
    progress_ = done ? 1 : 0;
    return;
  }
  // Starting from the present value avoids a jump when the state flips midway: undone at 0.4, the
  // badge fades from 0.4 back to 0.
  animation_.setStartValue(progress_);
  animation_.setEndValue(done ? 1.0 : 0.0);
  animation_.start();
}

QColor StepBadge::circleColour() const {
  return mixedColour(tokensOf(this).accs, SettingsTokens::success(), progress_);
}

void StepBadge::paintEvent(QPaintEvent*) {
  const SettingsTokens& t = tokensOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF frame = rect();
  painter.setPen(Qt::NoPen);
  // The soft accent is translucent: the green is laid over it as the step turns done.
  painter.setBrush(t.accs);
  painter.drawEllipse(frame);
  if (progress_ > 0) {
    // The opacity covers the check mark too. At progress 0.25 circle and mark are drawn at 0.25,
    // the number below at 0.75.
    painter.setOpacity(progress_);
    painter.setBrush(SettingsTokens::success());
    painter.drawEllipse(frame);
    paintSymbolCentred(painter, symbols_, "checkmark", 13, frame, Qt::white);
  }
  if (progress_ < 1) {
    painter.setOpacity(1 - progress_);
    painter.setPen(t.acc);
    painter.setFont(kitFont(textSize::body, QFont::DemiBold));
    painter.drawText(frame, Qt::AlignCenter, QString::number(number_));
  }
}

}  // namespace vesk
