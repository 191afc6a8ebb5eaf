/*
 * Ties a checkable button to a stored flag in both directions. A user's toggle goes out through
 * the binding, while refresh brings the stored value back in silently; painting and the symbol
 * follow the checked state alone.
 */
#include "settings/panes/web_searches/fallback_toggle.hpp"

#include <algorithm>

#include <QPainter>
#include <QSignalBlocker>

#include "ui/focus_ring.hpp"
#include "ui/kit_paint.hpp"
#include "ui/settings_tokens.hpp"

namespace vesk {

FallbackToggle::FallbackToggle(SymbolIcons& symbols, Binding<bool> isFallback, QWidget* parent)
    : QAbstractButton(parent), symbols_(symbols), isFallback_(std::move(isFallback)) {
  setObjectName("fallbackToggle");
  setCheckable(true);
  setFixedSize(sizeHint());
  // Half the shorter side, 12 for the 24 by 24 button, makes the ring a circle.
  setFocusRingRadius(*this, std::min(width(), height()) / 2.0);
  setCursor(Qt::PointingHandCursor);
  // Toggled, not clicked: an assistive technology's toggle writes as a click does.
  QObject::connect(this, &QAbstractButton::toggled, this, [this](bool on) { isFallback_.set(on); });
}

void FallbackToggle::refresh(const QString& searchName) {
  // Without the blocker, setChecked would emit toggled and write the value just read back through
  // the binding.
  QSignalBlocker quiet(this);
  setChecked(isFallback_.get());
  setAccessibleName("Use " + searchName + " as a fallback");
  setAccessibleDescription(isChecked() ? "On" : "Off");
  update();
}

const char* FallbackToggle::symbol() const { return isChecked() ? "checkmark.circle.fill" : "circle"; }

void FallbackToggle::paintEvent(QPaintEvent*) {
  const SettingsTokens& t = tokensOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (isDown()) painter.setOpacity(0.6);
  paintSymbolCentred(painter, symbols_, symbol(), 16, rect(), isChecked() ? t.acc : t.fg3);
}

}  // namespace vesk
