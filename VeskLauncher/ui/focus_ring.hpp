#pragma once
// The mark of the keyboard focus in the settings window, the first-run window and the workflow
// editor: a ring two points wide in the palette's highlight colour, one point outside the
// focused control, round with the control's corners. The kit's controls paint no focus of
// their own; one FocusRing over a window's tree draws it for whichever of them has the focus.
// Main thread only.
#include <QColor>
#include <QPointer>
#include <QWidget>

namespace vesk {

// How far the ring reaches outside its control: a one-point gap, then the two-point ring.
inline constexpr int kFocusRingGap = 1;
inline constexpr int kFocusRingWidth = 2;

// The corner radius of `control`'s own shape, which its ring follows; 6 points without one.
void setFocusRingRadius(QWidget& control, double radius);
// Makes `box` the look of the one text field inside it (a child, or a child of a row of it): the
// focused field is ringed with the box, whose corners have `radius`.
void setFocusRingBox(QWidget& box, double radius);
// Whether the style marks `widget`'s focus itself: a framed text field shows it in its frame.
bool styleMarksFocus(const QWidget& widget);
// What the ring follows when `focus` has the focus: a text field's box, else `focus` itself.
QWidget& ringedWidget(QWidget& focus);

// WCAG's contrast ratio of two opaque colours, from 1 (alike) to 21 (black on white).
double contrastRatio(const QColor& one, const QColor& other);

// Follows the focus among the widgets of `root`'s tree and rings the focused control, once the
// focus moved there by the keyboard (Tab, a shortcut, an assistive technology); a click hides
// the ring until the next key. A child of `root`, above its other children; it takes no
// clicks. Clipped by the scroll areas that hold the control.
class FocusRing final : public QWidget {
  Q_OBJECT
 public:
  explicit FocusRing(QWidget& root);

  // The widget that the ring is drawn around now; null while no ring shows.
  QWidget* ringed() const { return isVisible() ? ringed_.data() : nullptr; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void follow(QWidget* focus);
  void place();
  // The part of the root where the ringed widget may show: the window, within each scroll
  // area's viewport that holds it.
  QRect visibleArea(const QWidget& widget) const;

  QWidget& root_;
  QPointer<QWidget> focus_;   // the focused widget of the tree, when it is ringed
  QPointer<QWidget> ringed_;  // the focused widget or the box it is ringed with
  bool byKeyboard_ = true;
  QRect clip_;  // in the ring's own coordinates
  double radius_ = 0;
};

}  // namespace vesk
