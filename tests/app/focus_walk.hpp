#pragma once
// Walks the keyboard focus of a window with Tab, as a keyboard user does, and checks at each
// stop that the focus shows: the window's focus ring lies around the focused control (or the
// box of a text field), or the style marks it. Main thread only.
#include <functional>
#include <string>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include "ui/focus_ring.hpp"

namespace vesk::testing {

inline std::string describe(const QWidget& widget) {
  const QString name = widget.objectName().isEmpty() ? widget.accessibleName() : widget.objectName();
  return std::string(widget.metaObject()->className()) + " \"" + name.toStdString() + '"';
}

inline bool typesTab(const QWidget& widget) {
  if (auto* plain = qobject_cast<const QPlainTextEdit*>(&widget)) return !plain->tabChangesFocus();
  if (auto* rich = qobject_cast<const QTextEdit*>(&widget)) return !rich->tabChangesFocus();
  return false;
}

// Presses Tab (Ctrl+Tab in a text editor that takes Tab) from `first` until the focus comes
// back to it, or leaves the window; calls `at`
// with each focused widget after checking that its focus shows. Returns the number of stops.
inline int walkFocus(QWidget& window, QWidget& first, const std::function<void(QWidget&)>& at = {}) {
  auto* ring = window.findChild<FocusRing*>(QString(), Qt::FindDirectChildrenOnly);
  EXPECT_NE(ring, nullptr);
  if (!ring) return 0;
  first.setFocus(Qt::TabFocusReason);
  int stops = 0;
  for (QWidget* focus = QApplication::focusWidget(); focus && stops < 300;) {
    ++stops;
    QApplication::processEvents();
    if (!styleMarksFocus(*focus)) {
      QWidget& ringed = ringedWidget(*focus);
      EXPECT_EQ(ring->ringed(), &ringed) << describe(*focus) << " has the focus without a ring";
      EXPECT_TRUE(ringed.isVisible()) << describe(*focus);
    }
    if (at) at(*focus);
    // A text editor where Tab types a tab character lets go on Ctrl+Tab.
    QTest::keyClick(focus, Qt::Key_Tab, typesTab(*focus) ? Qt::ControlModifier : Qt::NoModifier);
    if (QApplication::focusWidget() == focus) {
      ADD_FAILURE() << "the keyboard cannot leave " << describe(*focus);
      break;
    }
    focus = QApplication::focusWidget();
    if (focus == &first || (focus && focus->window() != window.window())) break;
  }
  return stops;
}

}  // namespace vesk::testing
