/*
 * Shows read-only, selectable text at its full height. The layout gives the width; fitHeight()
 * wraps the document to it and fixes the height, once at construction and again after a resize.
 * sizeHint() reads that height back through maximumHeight(), which setFixedHeight() sets.
 */
#include "ui/code_text.hpp"

#include <cmath>

#include <QTextDocument>
#include <QWheelEvent>

#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/settings_tokens.hpp"

namespace vesk {

CodeText::CodeText(const QString& text, QWidget* parent) : QTextEdit(parent) {
  setFont(kitMonospacedFont(textSize::caption));
  setPlainText(text);
  setReadOnly(true);
  // Has to follow setReadOnly(), which sets interaction flags of its own and would replace these.
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setFrameShape(QFrame::NoFrame);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setLineWrapMode(QTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  document()->setDocumentMargin(0);
  viewport()->setAutoFillBackground(false);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  fitHeight();
}

// Narrow by itself: the box gives it whatever width the button leaves.
QSize CodeText::sizeHint() const { return {fontMetrics().horizontalAdvance(QLatin1Char('M')) * 8, maximumHeight()}; }

bool CodeText::event(QEvent* event) {
  if (event->type() == tokensChangeEvent() || event->type() == QEvent::Polish) applyColour();
  return QTextEdit::event(event);
}

void CodeText::resizeEvent(QResizeEvent* event) {
  QTextEdit::resizeEvent(event);
  fitHeight();
}

void CodeText::wheelEvent(QWheelEvent* event) { event->ignore(); }

void CodeText::applyColour() {
  QPalette palette = this->palette();
  palette.setColor(QPalette::Text, tokensOf(this).fg);
  palette.setColor(QPalette::Base, Qt::transparent);
  setPalette(palette);
}

// Every line at the width it has now; another height changes nothing of the width.
void CodeText::fitHeight() {
  document()->setTextWidth(viewport()->width());
  // Rounded up so that the last line is not cut: a document 30.2 high gets 31.
  const int height = static_cast<int>(std::ceil(document()->size().height()));
  // A new height brings another resizeEvent() and so another call of this method; the comparison
  // ends the cycle once the height fits.
  if (height != maximumHeight()) setFixedHeight(height);
}

}  // namespace vesk
