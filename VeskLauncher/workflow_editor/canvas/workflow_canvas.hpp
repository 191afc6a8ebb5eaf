#pragma once
// The 2400 x 1600 surface on which one workflow's nodes stand as cards and its connections
// as curves. It selects, drags and wires nodes and deletes the selected one on Delete or
// Backspace while it has focus; every write goes to the model by workflow and node id and is
// dropped when they are gone. Lives in a QScrollArea, drawn at actual size: widget coordinates
// are canvas coordinates. Main thread only.
#include <functional>
#include <optional>
#include <string>

#include <QPainterPath>
#include <QWidget>

#include "workflows/workflow.hpp"

namespace vesk {

class AppModel;
class SymbolIcons;

class WorkflowCanvas final : public QWidget {
 public:
  // `selectedNodeID` belongs to the caller; `selectionChanged` runs after the canvas sets it.
  WorkflowCanvas(AppModel& model, std::string workflowID, std::optional<std::string>& selectedNodeID,
                 SymbolIcons& symbols, std::function<void()> selectionChanged, QWidget* parent = nullptr);

  // The connection being dragged out of a port, in canvas coordinates.
  struct PendingConnection {
    std::string from;
    std::string port;
    QPointF location;
  };
  const std::optional<PendingConnection>& pending() const { return pending_; }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  enum class Press { none, empty, card, port };
  const Workflow* workflow() const;
  void select(std::optional<std::string> id);
  void setPosition(const std::string& nodeID, CanvasPoint position);
  void paintConnections(QPainter& painter, const Workflow& workflow);
  void paintBadges(QPainter& painter, const Workflow& workflow);
  void paintNode(QPainter& painter, const WorkflowNode& node);

  AppModel& model_;
  std::string workflowID_;
  std::optional<std::string>& selectedNodeID_;
  SymbolIcons& symbols_;
  std::function<void()> selectionChanged_;

  Press press_ = Press::none;
  QPointF pressAt_;
  std::string pressNode_;
  std::string pressPort_;
  bool moved_ = false;
  std::optional<PendingConnection> pending_;
  std::optional<CanvasPoint> dragOrigin_;  // the pressed card's position when its drag began
  QPainterPath dots_;                      // the background grid, made once for the fixed size
};

}  // namespace vesk
