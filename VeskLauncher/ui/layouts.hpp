#pragma once
// The kit's hand-written layouts: the base that owns its items, and the flow layout that wraps
// its children onto further lines with the pure arrangement it follows. Main thread only, but
// for flowArrange, which is pure.
#include <optional>
#include <vector>

#include <QLayout>
#include <QList>
#include <QPointF>
#include <QSizeF>

namespace vesk {

// The part every hand-written layout of the settings shares: it owns its items in the order
// they were added and deletes them with itself. Subclasses place them. Main thread only.
class ItemListLayout : public QLayout {
 public:
  explicit ItemListLayout(QWidget* parent = nullptr);
  ~ItemListLayout() override;

  void addItem(QLayoutItem* item) override;
  int count() const override { return static_cast<int>(items_.size()); }
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;

 protected:
  const QList<QLayoutItem*>& items() const { return items_; }

 private:
  QList<QLayoutItem*> items_;
};

// Where SettingsFlowLayout puts its children: left to right at their own sizes, `spacing`
// apart, starting a new line `lineSpacing` below when the next one would pass the width. A
// child that is first on its line never wraps; one that ends exactly at the width stays.
// Pure; any thread.
struct FlowArrangement {
  std::vector<QPointF> positions;  // top-left corners, one per child in order
  QSizeF size;                     // the widest line, and the bottom of the last line
};

// No width: everything on one line.
FlowArrangement flowArrange(const std::vector<QSizeF>& sizes, std::optional<double> width, double spacing,
                            double lineSpacing);

// A layout that wraps its children onto further lines (flowArrange): lines left-aligned,
// each child top-aligned at its line and shown at its own size. Its height follows the
// width it is given. Main thread only.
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
