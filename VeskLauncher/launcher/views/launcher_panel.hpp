#pragma once
// The launcher's floating panel: frameless, above other windows, on every desktop, out of
// the taskbar and pager. X11 has no panel that takes keys without activating, so it takes
// focus when shown and calls onResignKey when it loses it. Main thread only; the launcher
// makes one and keeps it for the life of the application, showing and hiding it.
#include <functional>

#include <QWidget>

class QKeyEvent;

namespace vesk {

class RoundedContainerView;

class LauncherPanel final : public QWidget {
  Q_OBJECT
 public:
  LauncherPanel();
  ~LauncherPanel() override;

  // Called after the panel lost the focus (another window became active).
  std::function<void()> onResignKey;
  // Offered every key press with Ctrl (the Command key of the launcher's shortcuts) before
  // the focused field sees it; true consumes the key.
  std::function<bool(QKeyEvent*)> keyEquivalentHandler;

  // Makes `container` the panel's content, sized to the panel. Without a compositing manager
  // the window is cut to the container's rounded outline.
  void setContainer(RoundedContainerView* container, bool compositing);
  RoundedContainerView* container() const { return container_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void updateMask();

  RoundedContainerView* container_ = nullptr;
  bool masked_ = false;
};

}  // namespace vesk
