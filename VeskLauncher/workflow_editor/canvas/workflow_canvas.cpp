/*
 * Shows one workflow as cards joined by curves and turns mouse and key input into model edits. A
 * left press records what was hit, moves drag a card or pull a pending connection out of a port,
 * and the release selects, connects or clears the selection. The workflow is looked up by id for
 * each use, so none of its pointers is kept between events. The selected id is shared with the
 * owner, which is told of changes through a callback.
 */
#include "workflow_editor/canvas/workflow_canvas.hpp"

#include <cmath>
#include <utility>

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include "model/app_model.hpp"
#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/settings_tokens.hpp"
#include "workflow_editor/canvas/canvas_geometry.hpp"
#include "workflow_editor/canvas/node_card.hpp"
#include "workflow_editor/palette/category_color.hpp"
#include "workflow_editor/pane/workflow_list_edits.hpp"

namespace vesk {
namespace {

// Distances in pixels the pointer must travel before a press becomes a drag; below them a press on
// a card stays a click, which selects on release.
constexpr double kNodeDragStart = 3;
constexpr double kPortDragStart = 1;

QPainterPath curve(QPointF start, QPointF end) {
  const auto controls = curveControls(start, end);
  QPainterPath path(start);
  path.cubicTo(controls.first, controls.second, end);
  return path;
}

// Used both to paint the card and to hit-test it, so the clickable area matches the drawing.
QRectF cardRect(const WorkflowNode& node) {
  return {node.position.x, node.position.y, canvas::kCardWidth, canvas::kCardHeight};
}

double distance(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

}  // namespace

WorkflowCanvas::WorkflowCanvas(AppModel& model, std::string workflowID, std::optional<std::string>& selectedNodeID,
                               SymbolIcons& symbols, std::function<void()> selectionChanged, QWidget* parent)
    : QWidget(parent),
      model_(model),
      workflowID_(std::move(workflowID)),
      selectedNodeID_(selectedNodeID),
      symbols_(symbols),
      selectionChanged_(std::move(selectionChanged)) {
  // Widget coordinates serve as canvas coordinates, so the size must not follow the scroll area.
  setFixedSize(int(canvas::kWidth), int(canvas::kHeight));
  // The canvas needs keyboard focus to receive Delete and Backspace.
  setFocusPolicy(Qt::ClickFocus);
  for (const auto& centre : dotCentres(QSizeF(canvas::kWidth, canvas::kHeight))) dots_.addEllipse(centre, 0.5, 0.5);
}

// Null once the workflow is gone, which each caller checks. The pointer is into the model's
// current value, so it should not be held across a model update.
const Workflow* WorkflowCanvas::workflow() const { return workflowWithID(model_.workflows.get(), workflowID_); }

void WorkflowCanvas::select(std::optional<std::string> id) {
  // Drag moves call this at each step; the early return keeps the callback from running again for
  // an unchanged selection.
  if (selectedNodeID_ == id) return;
  selectedNodeID_ = std::move(id);
  update();
  if (selectionChanged_) selectionChanged_();
}

void WorkflowCanvas::setPosition(const std::string& nodeID, CanvasPoint position) {
  model_.updateNode(workflowID_, nodeID, [&](WorkflowNode& node) { node.position = position; });
  update();
}

bool WorkflowCanvas::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    // The help event's position is local to the canvas and so compares directly with port anchors;
    // its global position is what the tooltip needs.
    const auto* help = static_cast<QHelpEvent*>(event);
    if (const auto* current = workflow()) {
      for (const auto& node : current->nodes)
        for (const auto& port : node.kind.outputPorts())
          if (distance(outputAnchor(node, port), QPointF(help->pos())) <= canvas::kPortReach) {
            QToolTip::showText(help->globalPos(), "Drag to another node to connect", this);
            return true;
          }
    }
    QToolTip::hideText();
    event->ignore();
    return true;
  }
  return QWidget::event(event);
}

// Resets the gesture state, then hit-tests in the reverse of painting order. The press starts as
// empty and is upgraded to a port or a card at the first hit, so a press with no hit, or with no
// workflow, counts as empty ground.
void WorkflowCanvas::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  setFocus(Qt::MouseFocusReason);
  press_ = Press::empty;
  pressAt_ = event->position();
  moved_ = false;
  dragOrigin_.reset();
  const auto* current = workflow();
  if (!current) return;
  // Later nodes lie on top, and a node's port handles lie over its card.
  for (auto node = current->nodes.rbegin(); node != current->nodes.rend(); ++node) {
    for (const auto& port : node->kind.outputPorts()) {
      if (distance(outputAnchor(*node, port), pressAt_) <= canvas::kPortReach) {
        press_ = Press::port;
        // The id and port are copied, as the node pointer may not outlive model updates made
        // before the release.
        pressNode_ = node->id;
        pressPort_ = port;
        return;
      }
    }
    if (cardRect(*node).contains(pressAt_)) {
      press_ = Press::card;
      pressNode_ = node->id;
      return;
    }
  }
}

void WorkflowCanvas::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  const QPointF at = event->position();
  const QPointF translation = at - pressAt_;
  if (press_ == Press::port) {
    // Once moved_ is set the threshold no longer applies, so a drag brought back to its starting
    // point still follows the pointer.
    if (!moved_ && distance(at, pressAt_) < kPortDragStart) return;
    moved_ = true;
    pending_ = PendingConnection{pressNode_, pressPort_, at};
    update();
  } else if (press_ == Press::card) {
    if (!moved_ && distance(at, pressAt_) < kNodeDragStart) return;
    moved_ = true;
    // The origin is taken once per drag and the translation is measured from the press, so steps
    // do not add up. For a card at (100, 80) pressed at (150, 100) with the pointer now at (170,
    // 110), dragPosition gets (100, 80) and (20, 10), however many moves came between.
    if (!dragOrigin_) {
      const auto* current = workflow();
      const auto* node = current ? current->node(pressNode_) : nullptr;
      if (!node) {
        select(pressNode_);
        return;
      }
      dragOrigin_ = node->position;
    }
    select(pressNode_);
    setPosition(pressNode_, dragPosition(*dragOrigin_, translation));
  }
}

void WorkflowCanvas::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  // The press is cleared first, so the gesture is over before any model update or callback runs.
  const Press press = std::exchange(press_, Press::none);
  // A pending connection exists only after the port drag passed its threshold, so a plain click on
  // a port changes nothing.
  if (press == Press::port && pending_) {
    const auto* current = workflow();
    if (current) {
      if (const auto target = dropTarget(*current, event->position(), pressNode_)) {
        // Copied out because target points into the workflow that the update is about to change.
        const auto to = target->id;
        model_.updateWorkflow(workflowID_, [&](Workflow& workflow) {
          workflow.connect(pressNode_, pressPort_, to, ConnectionModifier::none);
        });
      }
    }
    // Cleared whether or not a target was found, so a drop on empty ground just removes the dashed
    // curve.
    pending_.reset();
    update();
  } else if (press == Press::card) {
    dragOrigin_.reset();
    if (!moved_) select(pressNode_);
  } else if (press == Press::empty && !moved_) {
    select(std::nullopt);
  }
}

void WorkflowCanvas::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Delete && event->key() != Qt::Key_Backspace) return QWidget::keyPressEvent(event);
  if (!selectedNodeID_) return;
  // A copy, because the shared selection may be cleared by the owner's refresh when the node
  // disappears. The select call after the removal then finds nothing left to change.
  const auto id = *selectedNodeID_;
  model_.updateWorkflow(workflowID_, [&](Workflow& workflow) { workflow.removeNode(id); });
  select(std::nullopt);
}

// Connections and badges go beneath the cards, and cards are drawn in node order so that later
// ones cover earlier ones. The press handler relies on this order when it searches from the last
// node.
void WorkflowCanvas::paintEvent(QPaintEvent*) {
  const auto& t = tokensOf(this);
  QPainter painter(this);
  painter.fillRect(rect(), t.canvas);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillPath(dots_, t.dot);
  const auto* current = workflow();
  if (!current) return;
  paintConnections(painter, *current);
  paintBadges(painter, *current);
  for (const auto& node : current->nodes) paintNode(painter, node);
}

void WorkflowCanvas::paintConnections(QPainter& painter, const Workflow& workflow) {
  const auto& t = tokensOf(this);
  for (const auto& connection : workflow.connections) {
    const auto* from = workflow.node(connection.from);
    const auto* to = workflow.node(connection.to);
    // A connection with a missing end has no anchor to draw from or to.
    if (!from || !to) continue;
    const bool highlighted =
        selectedNodeID_ && (*selectedNodeID_ == connection.from || *selectedNodeID_ == connection.to);
    QColor colour = highlighted ? t.acc : t.fg3;
    // Scales the token's own alpha, so an already translucent colour stays proportionally fainter.
    if (!highlighted) colour.setAlphaF(colour.alphaF() * 0.7);
    painter.strokePath(curve(outputAnchor(*from, connection.fromPort), inputAnchor(*to)),
                       QPen(colour, highlighted ? 2.5 : 1.5, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
  }
  if (pending_) {
    // The source node can vanish during the drag; then no curve is drawn.
    if (const auto* from = workflow.node(pending_->from)) {
      QPen pen(t.acc, 2, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
      pen.setDashPattern({3, 2});  // 6 on, 4 off at width 2
      pen.setMiterLimit(10);
      painter.strokePath(curve(outputAnchor(*from, pending_->port), pending_->location), pen);
    }
  }
}

void WorkflowCanvas::paintBadges(QPainter& painter, const Workflow& workflow) {
  const auto& t = tokensOf(this);
  painter.setFont(kitFont(textSize::callout, QFont::DemiBold));
  for (const auto& connection : badgeConnections(workflow)) {
    const auto centre = badgeCentre(workflow, connection);
    if (!centre) continue;
    const QString glyph = QString::fromStdString(keyName(connection.modifier));
    // At least 24 wide, with 4 of padding on each side: a glyph 10 wide gives 24, one 30 wide
    // gives 38.
    const double width = std::max(24.0, painter.fontMetrics().horizontalAdvance(glyph) + 8.0);
    const QRectF box(centre->x() - width / 2, centre->y() - 10, width, 20);
    fillRounded(painter, box, 6, t.card);
    strokeInside(painter, box, 6, t.ctlb, 1);
    painter.setPen(t.fg);
    painter.drawText(box, Qt::AlignCenter, glyph);
  }
}

void WorkflowCanvas::paintNode(QPainter& painter, const WorkflowNode& node) {
  const auto& t = tokensOf(this);
  const QColor colour = categoryColor(node.kind.category());
  // Compares an optional with a string, which is false when nothing is selected.
  NodeCard{node, colour, selectedNodeID_ == node.id}.paint(painter, cardRect(node), t, symbols_);
  if (node.kind.category() != NodeKind::Category::input) {
    const QPointF anchor = inputAnchor(node);
    painter.setBrush(t.card);
    painter.setPen(QPen(colour, 2));
    // The outline is 2 wide and centred on the ellipse's edge, so taking 1 off the radius keeps
    // the outer diameter at kInputDiameter.
    painter.drawEllipse(anchor, canvas::kInputDiameter / 2 - 1, canvas::kInputDiameter / 2 - 1);
  }
  painter.setFont(kitFont(textSize::micro, QFont::Bold));
  for (const auto& port : node.kind.outputPorts()) {
    const QPointF anchor = outputAnchor(node, port);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(anchor, canvas::kPortDiameter / 2, canvas::kPortDiameter / 2);
    // Only ports named "true" and "false" carry a letter; others stay plain dots.
    const QString text = port == "true" ? "T" : port == "false" ? "F" : "";
    if (!text.isEmpty()) {
      painter.setPen(Qt::white);
      painter.drawText(QRectF(anchor.x() - 8, anchor.y() - 8, 16, 16), Qt::AlignCenter, text);
    }
  }
}

}  // namespace vesk
