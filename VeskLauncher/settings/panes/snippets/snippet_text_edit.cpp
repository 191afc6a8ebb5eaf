/*
 * Keeps a plain text editor and a string binding in step in both directions. Typing goes out
 * through textChanged, while refresh() brings the binding's text in, with showing_ telling the two
 * apart.
 */
#include "settings/panes/snippets/snippet_text_edit.hpp"

#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/settings_tokens.hpp"

namespace vesk {

SnippetTextEdit::SnippetTextEdit(Binding<std::string> content, QWidget* parent)
    : QPlainTextEdit(parent), content_(std::move(content)) {
  setObjectName("snippetText");
  setAccessibleName("Snippet");
  setFrameShape(QFrame::NoFrame);
  setFont(kitMonospacedFont(textSize::body));
  viewport()->setAutoFillBackground(false);
  document()->setDocumentMargin(0);
  // setPlainText() raises textChanged as well, so without the showing_ check a text loaded by
  // refresh() would be written straight back through the binding.
  QObject::connect(this, &QPlainTextEdit::textChanged, this, [this] {
    if (!showing_) content_.set(toPlainText().toStdString());
  });
  refresh();
}

void SnippetTextEdit::refresh() {
  const QString text = QString::fromStdString(content_.get());
  // setPlainText() resets the caret and the undo history, so it must not run for the echo of the
  // user's own typing.
  if (toPlainText() == text) return;
  showing_ = true;
  setPlainText(text);
  moveCursor(QTextCursor::End);
  showing_ = false;
}

bool SnippetTextEdit::event(QEvent* event) {
  if (event->type() == tokensChangeEvent() || event->type() == QEvent::Polish)
    applyTextColours(*this, &SettingsTokens::fg);
  return QPlainTextEdit::event(event);
}

}  // namespace vesk
