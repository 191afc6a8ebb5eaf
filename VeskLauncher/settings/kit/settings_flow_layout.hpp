#pragma once
// A layout that wraps its children onto further lines (flowArrange): lines left-aligned,
// each child top-aligned at its line and shown at its own size. Its height follows the
// width it is given. Main thread only.
#include <QLayout>
#include <QList>
#include <vector>

namespace vesk {

class SettingsFlowLayout final : public QLayout {
 public:
  SettingsFlowLayout(double spacing, double lineSpacing, QWidget* parent = nullptr);
  ~SettingsFlowLayout() override;

  void addItem(QLayoutItem* item) override;
  int count() const override { return static_cast<int>(items_.size()); }
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;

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

  QList<QLayoutItem*> items_;
  double spacing_;
  double lineSpacing_;
};

}  // namespace vesk
