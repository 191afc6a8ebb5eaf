/*
 * Lays out the review banner, the scrolling canvas with its hint, and the inspector panel, and
 * keeps them in step with the model and the shared selection. Published workflow changes arrive in
 * refresh, which drops a selection whose node is gone; selection changes from the canvas or the
 * owner arrive in selectionChanged, which scrolls to the node and swaps the inspector. An event
 * filter on the viewport and the canvas places the hint and decides how long the first node is
 * kept in view.
 */
#include "workflow_editor/canvas/workflow_editor_view.hpp"

#include <algorithm>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "model/app_model.hpp"
#include "ui/follow_published.hpp"
#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/review.hpp"
#include "ui/separator_line.hpp"
#include "ui/token_label.hpp"
#include "workflow_editor/canvas/canvas_geometry.hpp"
#include "workflow_editor/canvas/workflow_canvas.hpp"
#include "workflow_editor/pane/workflow_list_edits.hpp"

namespace vesk {

namespace {
constexpr int kHintInset = 14;
constexpr int kHintBottom = 12;
constexpr int kRevealMargin = 24;  // around a card scrolled into view
}  // namespace

WorkflowEditorView::WorkflowEditorView(AppModel& model, std::string workflowID,
                                       std::optional<std::string>& selectedNodeID, SymbolIcons& symbols,
                                       InspectorFactory inspectors, QWidget* parent)
    : QWidget(parent),
      model_(model),
      workflowID_(std::move(workflowID)),
      selectedNodeID_(selectedNodeID),
      inspectors_(std::move(inspectors)) {
  auto* stack = new QVBoxLayout(this);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(spacing::none);

  // The banner's margins belong to this box, so refresh hides the box and not just the banner;
  // otherwise an empty padded strip would remain.
  auto* bannerBox = new QWidget(this);
  auto* bannerLayout = new QVBoxLayout(bannerBox);
  bannerLayout->setContentsMargins(12, 12, 12, 12);
  banner_ = new AgentReviewBanner(
      "workflow", [this] { model_.approveWorkflow(workflowID_); }, symbols, bannerBox);
  bannerLayout->addWidget(banner_);
  stack->addWidget(bannerBox);
  bannerLine_ = new SeparatorLine(Qt::Horizontal, this);
  stack->addWidget(bannerLine_);

  auto* body = new QHBoxLayout;
  body->setSpacing(spacing::none);
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  canvas_ = new WorkflowCanvas(model_, workflowID_, selectedNodeID_, symbols, [this] { selectionChanged(); });
  // The scroll area takes ownership of the canvas, which was made without a parent.
  scroll_->setWidget(canvas_);
  scroll_->viewport()->installEventFilter(this);
  canvas_->installEventFilter(this);
  // actionTriggered comes from user scrolling and not from setValue, so the view's own
  // ensureVisible calls do not count as the user moving.
  for (QScrollBar* bar : {scroll_->horizontalScrollBar(), scroll_->verticalScrollBar()})
    QObject::connect(bar, &QAbstractSlider::actionTriggered, this, [this] { userMoved_ = true; });
  // Wrapped where the viewport is narrower than the line.
  hint_ = new TokenLabel(QString::fromUtf8("Drag nodes to move them · drag from a node\u2019s right edge to connect"),
                         &SettingsTokens::fg3, kitFont(textSize::footnote), TokenLabel::Lines::wrapped,
                         scroll_->viewport());
  // The hint lies over the canvas, so presses on it must pass through to the nodes below.
  hint_->setAttribute(Qt::WA_TransparentForMouseEvents);
  body->addWidget(scroll_, 1);
  body->addWidget(new SeparatorLine(Qt::Vertical, this));
  panel_ = new QWidget(this);
  panel_->setFixedWidth(290);
  auto* panelLayout = new QVBoxLayout(panel_);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  body->addWidget(panel_);
  stack->addLayout(body, 1);

  followPublished(*this, model_.workflows, [this] { refresh(); });
  // Builds the first inspector, and reveals the node if one is already selected.
  selectionChanged();
}

void WorkflowEditorView::refresh() {
  const Workflow* workflow = workflowWithID(model_.workflows.get(), workflowID_);
  const bool pending = workflow && workflow->pendingReview;
  banner_->parentWidget()->setVisible(pending);
  bannerLine_->setVisible(pending);
  // A selected node that is gone (deleted from its inspector, or by a reload) leaves the
  // panel to the workflow.
  if (workflow && selectedNodeID_ && !workflow->node(*selectedNodeID_)) {
    // Cleared before the call, so selectionChanged sees no node and asks the factory for the
    // workflow's inspector.
    selectedNodeID_.reset();
    selectionChanged();
  }
  canvas_->update();
}

void WorkflowEditorView::selectionChanged() {
  canvas_->update();
  const Workflow* workflow = workflowWithID(model_.workflows.get(), workflowID_);
  if (const WorkflowNode* node = workflow && selectedNodeID_ ? workflow->node(*selectedNodeID_) : nullptr) {
    // A node added from the palette may lie beyond the visible part of the canvas.
    userMoved_ = true;
    // Scrolling happens before the check below, so a repeated call for the same node still brings
    // it into view while its inspector is kept.
    reveal(*node);
  }
  // The flag tells "nothing made yet" from "made for no node": at the start both ids may be empty
  // and would compare equal, and the panel would stay blank.
  if (hasInspector_ && inspectedNode_ == selectedNodeID_) return;
  if (inspector_) {
    // The old inspector may be inside its own handler ("Delete Node"): it goes once that returns.
    panel_->layout()->removeWidget(inspector_);
    inspector_->hide();
    inspector_->deleteLater();
  }
  // The factory may be unset or return null; the panel is then left empty and the selection still
  // counts as handled.
  inspector_ = inspectors_ ? inspectors_(workflowID_, selectedNodeID_) : nullptr;
  if (inspector_) panel_->layout()->addWidget(inspector_);
  inspectedNode_ = selectedNodeID_;
  hasInspector_ = true;
}

void WorkflowEditorView::placeHint() {
  // With a viewport 600 wide the room is 572; a text 400 wide gets 401 and stays on one line,
  // while one 700 wide gets 572 and wraps. At least 1 is kept for tiny viewports.
  const int room = std::max(1, scroll_->viewport()->width() - 2 * kHintInset);
  const int width = std::min(room, hint_->fontMetrics().horizontalAdvance(hint_->text()) + 1);
  // The height depends on the chosen width, and the move below depends on that height.
  hint_->setFixedSize(width, hint_->heightForWidth(width));
  hint_->move(kHintInset, scroll_->viewport()->height() - kHintBottom - hint_->height());
}

void WorkflowEditorView::reveal(const WorkflowNode& node) {
  const int hintStrip = hint_->height() + kHintBottom;
  // ensureVisible takes a point and margins, so the card's centre is passed with half its size
  // added to the margins. For a 200 x 72 card and a hint 16 high that is 124 across and 36 + 24 +
  // 28 = 88 down.
  scroll_->ensureVisible(int(node.position.x + canvas::kCardWidth / 2), int(node.position.y + canvas::kCardHeight / 2),
                         int(canvas::kCardWidth / 2) + kRevealMargin,
                         int(canvas::kCardHeight / 2) + kRevealMargin + hintStrip);
}

void WorkflowEditorView::revealFirstNode() {
  const Workflow* workflow = workflowWithID(model_.workflows.get(), workflowID_);
  if (!workflow || workflow->nodes.empty() || userMoved_) return;
  reveal(workflow->nodes.front());
}

bool WorkflowEditorView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == scroll_->viewport() && event->type() == QEvent::Resize) {
    placeHint();
    // Runs after placeHint because reveal uses the hint's height. It repeats at each resize until
    // userMoved_ is set.
    revealFirstNode();
  }
  if (watched == canvas_ && event->type() == QEvent::MouseButtonPress) userMoved_ = true;
  // The events are only observed; the base result lets the viewport and canvas handle them as
  // usual.
  return QWidget::eventFilter(watched, event);
}

}  // namespace vesk
