#pragma once
// The action list that takes the detail pane's place while a result's actions are open: a
// header with the result's icon and title, then one 40-point row per action, the
// highlighted one on the selection colour, or "No matching actions". The list scrolls just
// enough to show the highlighted row when the highlight moves. A click on a row reports its
// index through the chrome. Main thread only.
#include <QWidget>

#include "launcher/chrome/launcher_chrome.hpp"
#include "launcher/icons/icon_provider.hpp"

namespace vesk {

class ActionsListView final : public QWidget {
  Q_OBJECT
 public:
  static constexpr double kRowHeight = 40;

  ActionsListView(LauncherChrome& chrome, IconProvider& icons, QWidget* parent = nullptr);

  double scrollOffset() const { return offset_; }
  // The area the rows scroll in, in this view's coordinates.
  QRectF rowsViewport() const;
  // The action row under a point; -1 for none.
  int rowAt(const QPointF& point) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void chromeChanged();
  double contentHeight() const;

  LauncherChrome& chrome_;
  IconProvider& icons_;
  double offset_ = 0;
  bool open_ = false;
  int shownSelection_ = 0;
};

}  // namespace vesk
