#pragma once
// A plain view that fills the launcher's content and calls onLayout after every change of
// its size, so the launcher lays out its parts; a drag on its empty areas moves the panel.
// Main thread only.
#include <functional>

#include <QWidget>

namespace vesk {

class LayoutView final : public QWidget {
  Q_OBJECT
 public:
  explicit LayoutView(std::function<void()> onLayout, QWidget* parent = nullptr);

  std::function<void()> onLayout;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace vesk
