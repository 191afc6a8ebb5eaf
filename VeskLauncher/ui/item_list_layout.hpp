#pragma once
// The part every hand-written layout of the settings shares: it owns its items in the order
// they were added and deletes them with itself. Subclasses place them. Main thread only.
#include <QLayout>
#include <QList>

namespace vesk {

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

}  // namespace vesk
