#pragma once
// A layout that wraps its children onto further lines (flowArrange): lines left-aligned,
// each child top-aligned at its line and shown at its own size. Its height follows the
// width it is given. Main thread only.
#include <vector>

#include "ui/item_list_layout.hpp"

namespace vesk {

class SettingsFlowLayout final : public ItemListLayout {
 public:
  SettingsFlowLayout(double spacing, double lineSpacing, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSize() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  Qt::Orientations expandingDirections() const override { return {}; }
  void setGeometry(const QRect& rect) override;

 private:
  std::vector<QLayoutItem*> shownItems() const;  // hidden children take no place
  std::vector<QSizeF> childSizes() const;
  QSize withMargins(QSize size) const;

  double spacing_;
  double lineSpacing_;
};

}  // namespace vesk
