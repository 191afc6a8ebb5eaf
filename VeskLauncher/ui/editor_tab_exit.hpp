#pragma once
// Lets the keyboard focus out of the multi-line text editors of a window's tree, where Tab
// types a tab character: Ctrl+Tab goes on to the next control and Ctrl+Shift+Tab back to the
// one before, as in GTK's text views. A child of the tree's root. Main thread only.
#include <QObject>

class QWidget;

namespace vesk {

class EditorTabExit final : public QObject {
 public:
  explicit EditorTabExit(QWidget& root);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& root_;
};

}  // namespace vesk
