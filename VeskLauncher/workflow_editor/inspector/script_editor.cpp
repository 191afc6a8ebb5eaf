/*
 * Gives scripts a dark, monospaced text box tied to a binding. Edits flow from textChanged into
 * text_, and refresh() brings the bound value back into the box. showing_ separates the two
 * directions: while it is set, textChanged writes nothing.
 */
#include "workflow_editor/inspector/script_editor.hpp"

#include "ui/focus_ring.hpp"
#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"

namespace vesk {

ScriptEditor::ScriptEditor(Binding<std::string> text, QWidget* parent)
    : QPlainTextEdit(parent), text_(std::move(text)) {
  setFont(kitMonospacedFont(textSize::footnote));
  setFrameShape(QFrame::NoFrame);
  setFocusRingRadius(*this, 9);
  // Tab types a tab character into the script instead of moving the focus.
  setTabChangesFocus(false);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setMinimumHeight(kMinimumHeight);
  setMaximumHeight(kMaximumHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // Dark in both appearances: its own palette for caret, selection and scroll bars, and a
  // rounded fill behind the text, edged with a faint hairline so it stands out on a dark window.
  QPalette dark = palette();
  const QColor background(28, 28, 31);
  const QColor light(230, 230, 230);
  // The three groups get the same colours, so the palette does not change when the window loses
  // focus or the box is disabled.
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    dark.setColor(group, QPalette::Base, background);
    dark.setColor(group, QPalette::Window, background);
    dark.setColor(group, QPalette::Text, light);
    dark.setColor(group, QPalette::WindowText, light);
    dark.setColor(group, QPalette::Button, QColor(58, 58, 62));
    dark.setColor(group, QPalette::Highlight, QColor(64, 96, 160));
    dark.setColor(group, QPalette::HighlightedText, Qt::white);
  }
  setPalette(dark);
  setStyleSheet(
      "QPlainTextEdit { background: rgb(28, 28, 31); color: rgb(230, 230, 230); "
      "border: 1px solid rgba(255, 255, 255, 26); border-radius: 9px; "
      "padding: 8px 6px; }"
      "QScrollBar:vertical { background: transparent; width: 8px; margin: 2px; }"
      "QScrollBar::handle:vertical { background: rgb(96, 96, 102); border-radius: 2px; min-height: 24px; }"
      "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
      "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }");
  QObject::connect(this, &QPlainTextEdit::textChanged, this, [this] {
    if (!showing_) text_.set(toPlainText().toStdString());
  });
  refresh();
}

void ScriptEditor::refresh() {
  const QString value = QString::fromStdString(text_.get());
  // Setting the text again would move the caret and clear the undo history, so an equal value is
  // left alone; this matters when a refresh follows the user's own typing.
  if (toPlainText() == value) return;
  // setPlainText() emits textChanged before it returns, so the flag has to be up around the call.
  showing_ = true;
  setPlainText(value);
  showing_ = false;
}

}  // namespace vesk
