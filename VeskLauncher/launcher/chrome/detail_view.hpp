#pragma once
// The pane beside the results: the action list while it is open, else the selected item's
// detail (hero, title, subtitle, metadata), else nothing. Redraws on every change of the
// chrome; a drag on it moves the panel. Main thread only.
#include <QWidget>

#include "launcher/chrome/actions_list_view.hpp"
#include "launcher/chrome/launcher_chrome.hpp"
#include "launcher/icons/icon_provider.hpp"

namespace vesk {

class LauncherDetailView final : public QWidget {
  Q_OBJECT
 public:
  LauncherDetailView(LauncherChrome& chrome, IconProvider& icons, QWidget* parent = nullptr);

  ActionsListView& actionsList() { return *actions_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void chromeChanged();

  LauncherChrome& chrome_;
  IconProvider& icons_;
  ActionsListView* actions_;
};

}  // namespace vesk
