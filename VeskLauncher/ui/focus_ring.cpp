/*
 * Watches the application's events through one filter and keeps two things from them: the widget
 * to ring (focus_, and ringed_ for what is drawn around) and whether the keyboard was used last
 * (byKeyboard_). A change of focus goes through follow(), which picks the target and calls
 * place(); moves, resizes and clicks call place() directly. place() hides the ring or fits it to
 * the target, leaving clip_ and radius_ for paintEvent().
 */
#include "ui/focus_ring.hpp"

#include <algorithm>
#include <cmath>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace vesk {

namespace {

constexpr const char* kRadiusProperty = "focusRingRadius";
constexpr const char* kBoxProperty = "focusRingBox";
constexpr double kDefaultRadius = 6;
constexpr int kOutset = kFocusRingGap + kFocusRingWidth;

// An unset property is an invalid QVariant, so an explicit radius of 0 still gives square corners.
double radiusOf(const QWidget& widget) {
  const QVariant radius = widget.property(kRadiusProperty);
  return radius.isValid() ? radius.toDouble() : kDefaultRadius;
}

bool isTextField(const QWidget& widget) {
  return qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QPlainTextEdit*>(&widget) ||
         qobject_cast<const QTextEdit*>(&widget);
}

// Undoes the sRGB curve for one component from 0 to 1, since luminance is a weighted sum of linear
// light.
double linearComponent(double value) {
  return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double relativeLuminance(const QColor& colour) {
  return 0.2126 * linearComponent(colour.redF()) + 0.7152 * linearComponent(colour.greenF()) +
         0.0722 * linearComponent(colour.blueF());
}

}  // namespace

void setFocusRingRadius(QWidget& control, double radius) { control.setProperty(kRadiusProperty, radius); }

void setFocusRingBox(QWidget& box, double radius) {
  box.setProperty(kBoxProperty, true);
  setFocusRingRadius(box, radius);
}

// A style sheet on the field can replace the frame the style would highlight, so such a field gets
// the ring.
bool styleMarksFocus(const QWidget& widget) {
  auto* field = qobject_cast<const QLineEdit*>(&widget);
  return field && field->hasFrame() && field->styleSheet().isEmpty();
}

QWidget& ringedWidget(QWidget& focus) {
  if (!isTextField(focus)) return focus;
  // The box lies around the field itself: its parent, or the row within it that holds the field.
  QWidget* at = focus.parentWidget();
  // Looks at the parent and the grandparent only, and stops at a window, so a window is never
  // taken for a box.
  for (int level = 0; level < 2 && at && !at->isWindow(); ++level, at = at->parentWidget()) {
    if (at->property(kBoxProperty).toBool()) return *at;
  }
  return focus;
}

// The order of the colours does not matter, and alpha is ignored. White on black gives (1 + 0.05)
// / (0 + 0.05) = 21.
double contrastRatio(const QColor& one, const QColor& other) {
  const double a = relativeLuminance(one);
  const double b = relativeLuminance(other);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

FocusRing::FocusRing(QWidget& root) : QWidget(&root), root_(root) {
  setObjectName("focusRing");
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  hide();
  // Focus and key events go to the focused widget, not to the root, so the filter sits on the
  // application and sorts out the tree itself.
  qApp->installEventFilter(this);
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
  if (watched == this || !watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  const auto inTree = [this](const QWidget* w) { return w == &root_ || root_.isAncestorOf(w); };
  switch (event->type()) {
    case QEvent::FocusIn: {
      if (!inTree(widget)) break;
      // A window that comes back to the front, or a closed menu, gives the focus back as it was.
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason == Qt::MouseFocusReason) {
        byKeyboard_ = false;
      } else if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
        byKeyboard_ = true;
      }
      follow(widget);
      break;
    }
    case QEvent::FocusOut:
      if (widget == focus_) follow(nullptr);
      break;
    case QEvent::KeyPress:
      if (!byKeyboard_ && widget == QApplication::focusWidget() && inTree(widget)) {
        // Set before follow(), because place() reads it.
        byKeyboard_ = true;
        follow(widget);
      }
      break;
    case QEvent::MouseButtonPress:
      if (byKeyboard_ && inTree(widget)) {
        // focus_ is kept, so the next key can bring the ring back without a change of focus.
        byKeyboard_ = false;
        place();
      }
      break;
    case QEvent::ChildAdded:
      // A child added later would lie above the ring.
      if (widget == &root_ && isVisible()) raise();
      break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
      // An ancestor's move, such as scrolled content, shifts the target within the root although
      // the target itself gets no event.
      if (ringed_ && (widget == ringed_ || widget->isAncestorOf(ringed_))) place();
      break;
    default: break;
  }
  return false;
}

void FocusRing::follow(QWidget* focus) {
  focus_ = focus && !styleMarksFocus(*focus) ? focus : nullptr;
  ringed_ = focus_ ? &ringedWidget(*focus_) : nullptr;
  place();
}

void FocusRing::place() {
  QWidget* target = ringed_;
  if (!byKeyboard_ || !focus_ || !focus_->hasFocus() || !target || !target->isVisible()) {
    hide();
    return;
  }
  // With an outset of 3, a 100 by 30 control at (10, 20) gets a ring of 106 by 36 at (7, 17).
  const QRect ring =
      QRect(target->mapTo(&root_, QPoint()), target->size()).adjusted(-kOutset, -kOutset, kOutset, kOutset);
  const QRect shown = visibleArea(*target) & ring;
  if (shown.isEmpty()) {
    hide();
    return;
  }
  // The visible part is found in the root's coordinates, but painting clips in the ring's own.
  clip_ = shown.translated(-ring.topLeft());
  radius_ = radiusOf(*target);
  setGeometry(ring);
  raise();
  show();
  update();
}

QRect FocusRing::visibleArea(const QWidget& widget) const {
  QRect area = root_.rect();
  for (const QWidget* at = widget.parentWidget(); at && at != &root_; at = at->parentWidget()) {
    auto* scroll = qobject_cast<const QAbstractScrollArea*>(at->parentWidget());
    // Nested scroll areas each narrow the area further.
    if (scroll && scroll->viewport() == at) area &= QRect(at->mapTo(&root_, QPoint()), at->size());
  }
  return area;
}

void FocusRing::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setClipRect(clip_);
  const double half = kFocusRingWidth / 2.0;
  const QRectF path = QRectF(rect()).adjusted(half, half, -half, -half);
  // The pen is centred on its path, so a corner of 6 becomes 6 + 1 + 1 = 8 here; half the shorter
  // side is the limit.
  const double radius = std::min(radius_ + kFocusRingGap + half, std::min(path.width(), path.height()) / 2);
  painter.setPen(QPen(palette().color(QPalette::Highlight), kFocusRingWidth));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(path, radius, radius);
}

}  // namespace vesk
