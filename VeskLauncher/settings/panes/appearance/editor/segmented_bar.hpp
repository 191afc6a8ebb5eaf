#pragma once
// The segmented picker of the theme editor, drawn with the settings palette: labelled
// segments side by side on a rounded field-coloured track, each selected one raised on a
// control-coloured pill. It keeps no selection of its own: it asks at every paint which
// segments are selected and reports presses. EditorSegmented binds it to a value. Main
// thread only.
#include <functional>

#include <QStringList>
#include <QWidget>

namespace vesk {

class SegmentedBar : public QWidget {
 public:
  struct Look {
    double height = 24;    // of each segment
    double fontSize = 12;  // of the labels
    bool expands = false;  // true: the segments share the offered width
  };

  SegmentedBar(QStringList labels, Look look, QWidget* parent = nullptr);

  const QStringList& labels() const { return labels_; }
  // The area of a segment, in the bar's coordinates.
  QRectF segmentRect(int index) const;
  bool isShownSelected(int index) const { return isSelected_ && isSelected_(index); }
  // What a click on a segment does, the whole rectangle of its label being the hit area.
  void press(int index);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void setSelectionCallbacks(std::function<bool(int)> isSelected, std::function<void(int)> choose);
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  std::vector<double> labelWidths() const;

  QStringList labels_;
  Look look_;
  std::function<bool(int)> isSelected_;
  std::function<void(int)> choose_;
  int pressed_ = -1;
};

}  // namespace vesk
