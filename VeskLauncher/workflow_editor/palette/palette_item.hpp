#pragma once
// One entry of the node palette: the kind's symbol on a tile of its category colour and the
// kind's title, filled with the field colour while the pointer is over it. The whole 28-high
// rectangle takes clicks. Main thread only.
#include <QAbstractButton>

#include "workflows/node_kind.hpp"

namespace vesk {

class SymbolIcons;

class PaletteItem final : public QAbstractButton {
 public:
  PaletteItem(SymbolIcons& symbols, NodeKind kind, QColor color, QWidget* parent = nullptr);

  const NodeKind& kind() const { return kind_; }
  bool hovering() const { return hovering_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  SymbolIcons& symbols_;
  NodeKind kind_;
  QColor color_;
  bool hovering_ = false;
};

}  // namespace vesk
