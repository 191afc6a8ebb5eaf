/*
 * Paints the rounded base and tint, and stretches each child widget over the whole container. The
 * border is a child of its own because children paint after their parent, so a border drawn by the
 * container would lie under the content. Resizing and adding a child both end by raising it again.
 */
#include "ui/theme/rounded_container_view.hpp"

#include <QChildEvent>
#include <QPainter>
#include <QPainterPath>

namespace vesk {

namespace {

QPainterPath roundedPath(const QRectF& rect, double radius) {
  QPainterPath path;
  if (radius > 0) {
    path.addRoundedRect(rect, radius, radius);
  } else {
    path.addRect(rect);
  }
  return path;
}

// The border, drawn by a child kept above every other child of the container.
class BorderOverlay final : public QWidget {
 public:
  BorderOverlay(const ContainerLook& look, QWidget* parent) : QWidget(parent), look_(look) {
    // The overlay covers the whole container and would otherwise take the clicks meant for the
    // content.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (look_.borderWidth <= 0) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double half = look_.borderWidth / 2;
    // A pen is centred on its path, so the path moves in by half the width: a border of 2 on a
    // corner radius of 12 runs 1 pixel inside with radius 11, and its outer edge meets the
    // outline.
    const QRectF inner = QRectF(rect()).adjusted(half, half, -half, -half);
    painter.setPen(QPen(look_.borderColour, look_.borderWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(roundedPath(inner, std::max(0.0, look_.cornerRadius - half)));
  }

 private:
  // Refers to the container's member, which is gone before QWidget deletes its children, so no
  // destructor here may read it.
  const ContainerLook& look_;
};

}  // namespace

RoundedContainerView::RoundedContainerView(ContainerLook look, QWidget* parent)
    : QWidget(parent), look_(std::move(look)) {
  setAttribute(Qt::WA_TranslucentBackground);
  border_ = new BorderOverlay(look_, this);
}

QRegion RoundedContainerView::outline() const {
  return QRegion(roundedPath(QRectF(rect()), look_.cornerRadius).toFillPolygon().toPolygon());
}

void RoundedContainerView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  const QPainterPath shape = roundedPath(QRectF(rect()), look_.cornerRadius);
  if (look_.base && look_.cutToOutline) painter.fillRect(rect(), *look_.base);
  else if (look_.base) painter.fillPath(shape, *look_.base);
  if (look_.tint) painter.fillPath(shape, *look_.tint);
}

// Every child fills the container; the border stays on top of them all.
void RoundedContainerView::resizeEvent(QResizeEvent*) {
  for (auto* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) child->setGeometry(rect());
  border_->raise();
}

void RoundedContainerView::childEvent(QChildEvent* event) {
  QWidget::childEvent(event);
  // Creating the overlay sends this event before border_ is assigned, hence the null check.
  // Children can also be plain QObjects, which the cast below would not allow.
  if (event->added() && border_ && event->child() != border_ && event->child()->isWidgetType()) {
    static_cast<QWidget*>(event->child())->setGeometry(rect());
    border_->raise();
  }
}

// The container has no parent, so the caller owns it, and it takes ownership of content: deleting
// it deletes content too unless that is moved out first.
RoundedContainerView* makeContainer(const LauncherStyle& style, QWidget* content, WindowBackdrop backdrop) {
  auto* container = new RoundedContainerView(containerLook(style, backdrop));
  if (content) {
    content->setParent(container);
    content->setGeometry(container->rect());
    // setParent() hides a widget, so it has to be shown again.
    content->show();
  }
  return container;
}

}  // namespace vesk
