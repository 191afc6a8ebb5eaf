#pragma once
// The theme gallery's layout: its children in rows of galleryColumns() across the width,
// each as wide as a column and as high as its size hint says, 18 points between columns and
// between rows. Its height follows the width it is given. Main thread only.
#include "ui/layouts.hpp"

namespace vesk {

class GalleryGridLayout final : public ItemListLayout {
 public:
  using ItemListLayout::ItemListLayout;

  QSize sizeHint() const override;
  QSize minimumSize() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
  void setGeometry(const QRect& rect) override;

 private:
  // Places the items inside `area` when `apply`; returns the height they take.
  int arrange(const QRect& area, bool apply) const;
};

}  // namespace vesk
