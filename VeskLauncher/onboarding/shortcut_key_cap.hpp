#pragma once
// The key cap of the first-run window's shortcut step: the shortcut's label in a rounded
// control, or "Recording…" in the accent colour on the soft accent with a thicker accent
// border while a new shortcut is being captured. The whole cap takes the click. Main thread
// only.
#include <QAbstractButton>

namespace vesk {

class ShortcutKeyCap final : public QAbstractButton {
 public:
  explicit ShortcutKeyCap(QWidget* parent = nullptr);

  // Shows `label`, or the recording look.
  void showLabel(const QString& label, bool recording);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool recording_ = false;
};

}  // namespace vesk
