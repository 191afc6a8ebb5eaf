/*
 * Draws a button whose look follows two things set together by showLabel: the text, which sizeHint
 * measures, and the recording flag, from which paintEvent picks its colours. Clicks are left to
 * QAbstractButton, and no key press is captured here.
 */
#include "onboarding/shortcut_key_cap.hpp"

#include <QPainter>

#include "foundation/key_combo.hpp"
#include "ui/focus_ring.hpp"
#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/settings_tokens.hpp"

namespace vesk {

namespace {
constexpr double kRadius = 7;
constexpr int kPadding = 12;
constexpr int kHeight = 26;
}  // namespace

ShortcutKeyCap::ShortcutKeyCap(QWidget* parent) : QAbstractButton(parent) {
  setObjectName("shortcutKeyCap");
  setFocusRingRadius(*this, kRadius);
  setFont(kitFont(textSize::subhead));
  // The layout gives the cap exactly its size hint, neither stretching nor squeezing it.
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
  setToolTip(QString::fromStdString("Click, then press the shortcut you want. " + keyText(KeyCode::escape) +
                                    " keeps the current one."));
}

void ShortcutKeyCap::showLabel(const QString& label, bool recording) {
  recording_ = recording;
  setText(recording ? QString::fromUtf8("Recording\u2026") : label);
  // A new text means a new width, so the layout has to ask for the size hint again.
  updateGeometry();
  update();
}

// A text 60 pixels wide gives a cap of 60 + 2 * 12 = 84 by 26.
QSize ShortcutKeyCap::sizeHint() const { return {fontMetrics().horizontalAdvance(text()) + 2 * kPadding, kHeight}; }

void ShortcutKeyCap::paintEvent(QPaintEvent*) {
  const SettingsTokens& t = tokensOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF shape = rect();
  fillRounded(painter, shape, kRadius, recording_ ? t.accs : t.ctl);
  if (recording_) strokeInside(painter, shape, kRadius, t.acc, 1.5);
  else strokeInside(painter, shape, kRadius, t.ctlb);
  painter.setPen(recording_ ? t.acc : t.fg);
  painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
}

}  // namespace vesk
