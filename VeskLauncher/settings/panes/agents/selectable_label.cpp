/*
 * Keeps the whole text in full_ while QLabel shows either that or a shortened form. For the
 * one-line kind the size hints are worked out from full_, so a narrowed label still asks for its
 * full width. The colour is looked up in the current tokens when the label is polished and
 * whenever they change.
 */
#include "settings/panes/agents/selectable_label.hpp"

#include <QEvent>

#include "ui/settings_tokens.hpp"

namespace vesk {

SelectableLabel::SelectableLabel(const QString& text, QColor SettingsTokens::*colour, const QFont& font, Lines lines,
                                 QWidget* parent)
    : QLabel(text, parent), full_(text), colour_(colour), lines_(lines) {
  setFont(font);
  // Plain text stops QLabel from taking angle brackets in the text for markup.
  setTextFormat(Qt::PlainText);
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setCursor(Qt::IBeamCursor);
  setWordWrap(lines == Lines::wrapped);
  if (lines == Lines::oneCutInTheMiddle) setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize SelectableLabel::sizeHint() const {
  if (lines_ == Lines::wrapped) return QLabel::sizeHint();
  const QMargins margins = contentsMargins();
  return {fontMetrics().horizontalAdvance(full_) + margins.left() + margins.right() + 2,
          fontMetrics().height() + margins.top() + margins.bottom()};
}

// A shortened path keeps room for about as much as its file name.
QSize SelectableLabel::minimumSizeHint() const {
  if (lines_ == Lines::wrapped) return QLabel::minimumSizeHint();
  // For "/opt/vesk/bin/vesk-mcp" the last section is "vesk-mcp", so the minimum is the width of
  // "…/vesk-mcp".
  return {fontMetrics().horizontalAdvance(QString::fromUtf8("\u2026/") + full_.section('/', -1)), sizeHint().height()};
}

bool SelectableLabel::event(QEvent* event) {
  // applyColour() sets the palette, which sends a PaletteChange event back here; that type is not
  // matched, so there is no loop.
  if (event->type() == tokensChangeEvent() || event->type() == QEvent::Polish) applyColour();
  return QLabel::event(event);
}

void SelectableLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  if (lines_ == Lines::oneCutInTheMiddle) {
    // Shortening starts from full_ each time, so widening the label brings characters back.
    setText(fontMetrics().elidedText(full_, Qt::ElideMiddle, contentsRect().width()));
  }
}

void SelectableLabel::applyColour() {
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, tokensOf(this).*colour_);
  setPalette(palette);
}

}  // namespace vesk
