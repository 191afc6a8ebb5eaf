#pragma once
// The panel's background: one painted, rounded container that holds the launcher's content,
// fills it per ContainerLook and draws the border above everything inside. Replaced as a
// whole when the theme changes. Main thread only.
#include <QWidget>

#include "ui/theme/container_look.hpp"

namespace vesk {

class RoundedContainerView final : public QWidget {
  Q_OBJECT
 public:
  explicit RoundedContainerView(ContainerLook look, QWidget* parent = nullptr);

  const ContainerLook& look() const { return look_; }
  // The container's rounded outline, for a window mask when nothing composes the corners.
  QRegion outline() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void childEvent(QChildEvent* event) override;

 private:
  ContainerLook look_;
  QWidget* border_ = nullptr;
};

// The container for the style's material with `content` inside it, filling it.
RoundedContainerView* makeContainer(const LauncherStyle& style, QWidget* content, WindowBackdrop backdrop);

}  // namespace vesk
