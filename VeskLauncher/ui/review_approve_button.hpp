#pragma once
// The approval banner's button: white 13-point semibold text on a rounded fill of the review
// orange, 12 points of inset at the sides, at least 24 high; 0.75 opacity while pressed. No
// hover or disabled look. Main thread only.
#include <QAbstractButton>

namespace vesk {

class ReviewApproveButton final : public QAbstractButton {
 public:
  explicit ReviewApproveButton(const QString& text, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace vesk
