#pragma once
// One placeholder chip of the snippet editor: the token's text in the fixed-pitch font on a
// rounded fill, 22 points high, the whole chip clickable, "Insert {date}" on hover. It only
// emits clicked(); the editor inserts. Main thread only.
#include <QAbstractButton>

namespace vesk {

class TokenChip final : public QAbstractButton {
 public:
  explicit TokenChip(const QString& token, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace vesk
