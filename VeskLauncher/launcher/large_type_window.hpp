#pragma once
// Shows a text in large white type on a dark rounded panel in the middle of the screen
// until the user presses a key, clicks, or focuses another window. Showing a new text
// replaces the one shown: there is never more than one panel. Main thread only; the
// application keeps one for all workflow runs.
#include <functional>

#include <QPointer>
#include <QWidget>

#include "launcher/large_type_layout.hpp"
#include "services/large_type_display.hpp"

namespace vesk {

// The frameless panel itself; it calls `onDismiss` on any key, click or loss of focus.
class LargeTypePanel final : public QWidget {
 public:
  LargeTypePanel(const QString& text, const LargeTypeLayout& layout);
  std::function<void()> onDismiss;
  const LargeTypeLayout& layout() const { return layout_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void dismiss();
  LargeTypeLayout layout_;
};

class LargeTypeWindow final : public LargeTypeDisplay {
 public:
  LargeTypeWindow() = default;
  ~LargeTypeWindow();
  LargeTypeWindow(const LargeTypeWindow&) = delete;
  LargeTypeWindow& operator=(const LargeTypeWindow&) = delete;

  // Replaces any shown text; shows nothing when there is no screen.
  void show(const QString& text) override;
  void dismiss();
  // The panel on screen, or none.
  LargeTypePanel* panel() const { return panel_; }

 private:
  QPointer<LargeTypePanel> panel_;
};

}  // namespace vesk
