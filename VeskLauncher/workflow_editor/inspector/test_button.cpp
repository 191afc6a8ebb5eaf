/*
 * Draws a fixed-height button whose word and symbol both follow one flag. setRunning stores the
 * flag and sets the text, sizeHint measures that text, and paintEvent picks the symbol from the
 * flag. Measuring and painting share the same padding, glyph size and spacing, so a change to one
 * must reach the other or the word gets cut.
 */
#include "workflow_editor/inspector/test_button.hpp"

#include <QPainter>

#include "platform/symbol_icons.hpp"
#include "ui/focus_ring.hpp"
#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/settings_tokens.hpp"

namespace vesk {
namespace {
constexpr int kPadding = 10;
constexpr int kGlyph = 10;
constexpr int kSpacing = 3;
}  // namespace

TestButton::TestButton(SymbolIcons& symbols, QWidget* parent) : QAbstractButton(parent), symbols_(symbols) {
  setFont(kitFont(textSize::callout));
  setCursor(Qt::PointingHandCursor);
  setFocusRingRadius(*this, 7);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // Gives the button its first text; without this call the text would be empty until the first
  // test.
  setRunning(false);
}

void TestButton::setRunning(bool running) {
  running_ = running;
  setText(running ? QString::fromUtf8("Running\u2026") : QString("Test"));
  setAccessibleName(text());
  // The size policy is fixed, so the layout has to ask sizeHint again when the word changes
  // length.
  updateGeometry();
  update();
}

QSize TestButton::sizeHint() const {
  return {2 * kPadding + kGlyph + kSpacing + QFontMetrics(font()).horizontalAdvance(text()), 26};
}

void TestButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setOpacity(isEnabled() ? (isDown() ? 0.8 : 1) : 0.6);
  fillRounded(painter, rect(), 7, tokensOf(this).acc);
  // At the hinted height of 26 the glyph's top is (26 - 10) / 2 = 8, and the text starts at 10 +
  // 10 + 3 = 23.
  const QRectF glyph(kPadding, (height() - kGlyph) / 2.0, kGlyph, kGlyph);
  paintSymbolCentred(painter, symbols_, running_ ? "hourglass" : "play.fill", kGlyph, glyph, Qt::white);
  painter.setPen(Qt::white);
  painter.setFont(font());
  painter.drawText(QRectF(glyph.right() + kSpacing, 0, width() - glyph.right() - kSpacing, height()),
                   Qt::AlignLeft | Qt::AlignVCenter, text());
}

}  // namespace vesk
