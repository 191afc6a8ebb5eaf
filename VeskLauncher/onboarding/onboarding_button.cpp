/*
 * Draws a text button in one of two looks. metricsOf() is the one source of sizes for the
 * constructor, sizeHint() and paintEvent(), so a changed value reaches the font, the focus ring,
 * the layout and the painting alike.
 */
#include "onboarding/onboarding_button.hpp"

#include <QPainter>

#include "ui/focus_ring.hpp"
#include "ui/kit_paint.hpp"
#include "ui/settings_tokens.hpp"

namespace vesk {

namespace {

struct Metrics {
  double fontSize;
  QFont::Weight weight;
  int padding;  // left and right
  int height;
  double radius;
  double pressedOpacity;
};

// The values follow the field order of Metrics, so reordering the fields means reordering both
// lists.
Metrics metricsOf(OnboardingButton::Style style) {
  if (style == OnboardingButton::Style::primary) return {13, QFont::Medium, 16, 30, 8, 0.8};
  return {12.5, QFont::Normal, 12, 26, 7, 0.75};
}

}  // namespace

OnboardingButton::OnboardingButton(const QString& text, Style style, QWidget* parent)
    : QAbstractButton(parent), style_(style) {
  setText(text);
  const Metrics metrics = metricsOf(style);
  setFont(kitFont(metrics.fontSize, metrics.weight));
  setFocusRingRadius(*this, metrics.radius);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
}

double OnboardingButton::paintedOpacity() const { return isDown() ? metricsOf(style_).pressedOpacity : 1; }

QSize OnboardingButton::sizeHint() const {
  const Metrics metrics = metricsOf(style_);
  // A primary button with text 70 wide asks for 70 + 2 * 16 = 102 by 30; the fixed size policy
  // holds it to that.
  return {fontMetrics().horizontalAdvance(text()) + 2 * metrics.padding, metrics.height};
}

void OnboardingButton::paintEvent(QPaintEvent*) {
  const SettingsTokens& t = tokensOf(this);
  const Metrics metrics = metricsOf(style_);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Set before any drawing, so fill, border and text fade together while the button is down.
  painter.setOpacity(paintedOpacity());
  const QRectF shape = rect();
  if (style_ == Style::primary) {
    fillRounded(painter, shape, metrics.radius, t.acc);
    painter.setPen(Qt::white);
  } else {
    fillRounded(painter, shape, metrics.radius, t.ctl);
    strokeInside(painter, shape, metrics.radius, t.ctlb);
    painter.setPen(t.fg);
  }
  painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
}

}  // namespace vesk
