#pragma once
// The editing area of the selected workflow: the review banner while the workflow awaits
// review, the scrolling canvas with its hint, and a 290-wide side panel whose inspector comes
// from a factory (the node's when a node is selected, the workflow's otherwise; made afresh
// when the selected node changes). Made afresh for each workflow id; the canvas is drawn at
// actual size and the workflow opens scrolled so that its first node is in view, which it
// stays as the window settles until the user scrolls, presses on the canvas or selects a node;
// the rest of the canvas is reached by scrolling. Main thread only.
#include <functional>
#include <optional>
#include <string>

#include <QWidget>

#include "workflows/workflow.hpp"

class QLabel;
class QScrollArea;

namespace vesk {

class AgentReviewBanner;
class AppModel;
class SymbolIcons;
class WorkflowCanvas;

// Makes the side panel's inspector: for a node id, or for the workflow itself without one.
using InspectorFactory =
    std::function<QWidget*(const std::string& workflowID, const std::optional<std::string>& nodeID)>;

class WorkflowEditorView final : public QWidget {
 public:
  WorkflowEditorView(AppModel& model, std::string workflowID, std::optional<std::string>& selectedNodeID,
                     SymbolIcons& symbols, InspectorFactory inspectors, QWidget* parent = nullptr);

  WorkflowCanvas* canvas() const { return canvas_; }
  QScrollArea* scrollArea() const { return scroll_; }
  AgentReviewBanner* banner() const { return banner_; }
  QLabel* hint() const { return hint_; }
  QWidget* inspector() const { return inspector_; }
  // The selection changed outside the canvas (the pane added a node): follow it, and scroll
  // the selected node into view.
  void selectionChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refresh();
  void placeHint();
  // Scrolls the least that brings the node's card into view with a margin around it, the
  // hint's strip added above and below (the hint lies over the bottom of the view).
  void reveal(const WorkflowNode& node);
  void revealFirstNode();

  AppModel& model_;
  std::string workflowID_;
  std::optional<std::string>& selectedNodeID_;
  InspectorFactory inspectors_;
  AgentReviewBanner* banner_ = nullptr;
  QWidget* bannerLine_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  WorkflowCanvas* canvas_ = nullptr;
  QLabel* hint_ = nullptr;
  QWidget* panel_ = nullptr;
  QWidget* inspector_ = nullptr;
  std::optional<std::string> inspectedNode_;
  bool hasInspector_ = false;
  bool userMoved_ = false;  // the view is the user's: the first node is revealed no more
};

}  // namespace vesk
