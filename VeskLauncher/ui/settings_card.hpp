#pragma once
// A rounded card of rows: 12-point corners, the card colour, a hairline border inside the
// edge and a 1-point line in the separator colour between each two shown rows, edge to
// edge. Rows bring their own insets; a hidden row takes no line. Main thread only.
#include <vector>

#include <QWidget>

class QVBoxLayout;

namespace vesk {

class SettingsCard final : public QWidget {
 public:
  explicit SettingsCard(QWidget* parent = nullptr);

  void addRow(QWidget* row);
  // The lines between the shown rows, in the card's coordinates.
  std::vector<QRectF> separatorLines() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QVBoxLayout* rows_ = nullptr;
};

}  // namespace vesk
