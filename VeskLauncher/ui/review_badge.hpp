#pragma once
// The small orange "Review" tag on the list rows of items that an AI agent made or changed
// and that wait for the user's approval. Always its natural size: a crowded row never
// shortens or stretches it. Read as one element, "Needs review". Main thread only; the
// symbols outlive the badge.
#include <QWidget>

namespace vesk {

class SymbolIcons;

class ReviewBadge final : public QWidget {
 public:
  explicit ReviewBadge(SymbolIcons& symbols, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  SymbolIcons& symbols_;
};

}  // namespace vesk
