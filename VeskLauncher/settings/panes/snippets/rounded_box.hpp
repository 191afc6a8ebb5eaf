#pragma once
// A box for the Snippets pane's editors: a rounded fill of one palette colour with a
// hairline border inside its edge, its children laid out in a row within the box's insets.
// The boxed text fields (fieldBox), the snippet's text and the preview use it. Main thread
// only.
#include <optional>

#include <QHBoxLayout>
#include <QWidget>

#include "ui/settings_tokens.hpp"

namespace vesk {

class RoundedBox final : public QWidget {
 public:
  using Colour = QColor SettingsTokens::*;

  // Without a border colour no border is drawn.
  RoundedBox(Colour fill, Colour border, double radius, QMargins insets, QWidget* parent = nullptr);

  // Children go into this row, left to right.
  QHBoxLayout* row() const { return row_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Colour fill_;
  Colour border_;
  double radius_;
  QHBoxLayout* row_ = nullptr;
};

// The look of a one-line text field: 9 points of inset at the sides, exactly 28 high,
// 7-point corners in the control colours. `content` goes inside; `width` includes the insets
// (nothing: as wide as the layout makes it).
RoundedBox* fieldBox(QWidget* content, std::optional<int> width = std::nullopt);

}  // namespace vesk
