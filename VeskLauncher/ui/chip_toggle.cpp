/*
 * Draws a capsule whose checked state mirrors a bound bool. A toggle writes the new state with
 * set(), then refresh() reads get() back, so the chip shows what the store holds even if the store
 * did not take the value. Text, font, size and colours all follow from isChecked().
 */
#include "ui/chip_toggle.hpp"

#include <QPainter>
#include <QSignalBlocker>

#include "ui/focus_ring.hpp"
#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/settings_tokens.hpp"

namespace vesk {

std::string chipText(const std::string& title, bool isOn) { return isOn ? "\u2713 " + title : title; }

ChipToggle::ChipToggle(const QString& title, Binding<bool> isOn, QWidget* parent)
    : QAbstractButton(parent), title_(title), isOn_(std::move(isOn)) {
  setObjectName("chipToggle");
  setCheckable(true);
  // Half the 24-point height from sizeHint(), the same radius that paintEvent() gives the capsule.
  setFocusRingRadius(*this, 12);
  setAccessibleName(title);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
  // Toggled, not clicked: an assistive technology's toggle writes as a click does.
  QObject::connect(this, &QAbstractButton::toggled, this, [this](bool on) {
    isOn_.set(on);
    refresh();
  });
  refresh();
}

void ChipToggle::refresh() {
  // Without the blocker, setChecked() would emit toggled, which writes the binding and calls
  // refresh() again.
  QSignalBlocker quiet(this);
  setChecked(isOn_.get());
  setAccessibleDescription(isChecked() ? "On" : "Off");
  // The check mark and the medium weight change the width, so the layout has to ask for the size
  // again.
  updateGeometry();
  update();
}

QString ChipToggle::shownText() const { return QString::fromStdString(chipText(title_.toStdString(), isChecked())); }

QFont ChipToggle::shownFont() const { return kitFont(textSize::callout, isChecked() ? QFont::Medium : QFont::Normal); }

// Measured in shownFont(), the font that is painted; the 20 is the 10-point inset on both sides.
QSize ChipToggle::sizeHint() const { return {QFontMetrics(shownFont()).horizontalAdvance(shownText()) + 20, 24}; }

void ChipToggle::paintEvent(QPaintEvent*) {
  const SettingsTokens& t = tokensOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF capsule = rect();
  const double radius = capsule.height() / 2;
  fillRounded(painter, capsule, radius, isChecked() ? t.accs : t.ctl);
  if (!isChecked()) strokeInside(painter, capsule, radius, t.ctlb);
  painter.setFont(shownFont());
  painter.setPen(isChecked() ? t.acc : t.fg2);
  painter.drawText(rect().adjusted(10, 0, -10, 0), Qt::AlignCenter | Qt::TextSingleLine, shownText());
}

}  // namespace vesk
