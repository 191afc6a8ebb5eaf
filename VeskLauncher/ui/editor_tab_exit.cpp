/*
 * Lets Ctrl+Tab and Ctrl+Shift+Tab move the focus out of text editors in which Tab types. The
 * filter is installed on the application and narrows what it sees to key presses on such editors
 * below root_. Returning true keeps a press from the editor; other events pass on unchanged.
 */
#include "ui/editor_tab_exit.hpp"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTextEdit>

namespace vesk {

namespace {

bool takesTab(const QWidget& widget) {
  if (auto* plain = qobject_cast<const QPlainTextEdit*>(&widget)) return !plain->tabChangesFocus();
  if (auto* rich = qobject_cast<const QTextEdit*>(&widget)) return !rich->tabChangesFocus();
  return false;
}

bool tabStop(const QWidget& widget) {
  // A widget with a focus proxy passes the focus on, so it does not count as a stop itself.
  return (widget.focusPolicy() & Qt::TabFocus) && widget.isVisible() && widget.isEnabled() && !widget.focusProxy();
}

// The control Tab (or Shift+Tab) would reach from `editor` if it did not type.
QWidget* nextStop(QWidget& editor, bool forward) {
  QWidget* at = &editor;
  // The focus chain is a ring, so the walk ends at the editor at the latest. If the editor is the
  // sole stop it is returned itself; null means that not even the editor qualifies.
  do {
    at = forward ? at->nextInFocusChain() : at->previousInFocusChain();
    if (at->window() == editor.window() && tabStop(*at)) return at;
  } while (at != &editor);
  return nullptr;
}

}  // namespace

EditorTabExit::EditorTabExit(QWidget& root) : QObject(&root), root_(root) { qApp->installEventFilter(this); }

bool EditorTabExit::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
  if (!tab || !(key->modifiers() & Qt::ControlModifier)) return false;
  auto* editor = static_cast<QWidget*>(watched);
  if (!takesTab(*editor) || !root_.isAncestorOf(editor)) return false;
  // Shift+Tab can arrive as Key_Backtab or as Key_Tab with Shift; both go backwards.
  const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
  QWidget* next = nextStop(*editor, forward);
  // With no stop to go to, the press is still consumed and does not reach the editor.
  if (!next) return true;
  next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  // As Tab does, the scroll areas that hold the control scroll it into view.
  for (QWidget* at = next->parentWidget(); at; at = at->parentWidget()) {
    if (auto* scroll = qobject_cast<QScrollArea*>(at)) scroll->ensureWidgetVisible(next);
  }
  return true;
}

}  // namespace vesk
