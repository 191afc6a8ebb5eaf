// The canvas widget over a real model: wiring ports by dragging, node drags and their clamp,
// taps, and Delete only while the canvas has focus.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "app/model_fixture.hpp"
#include "platform/testing/recording_symbol_icons.hpp"
#include "ui/kit_paint.hpp"
#include "ui/review.hpp"
#include "ui/settings_tokens.hpp"
#include "workflow_editor/canvas/workflow_canvas.hpp"
#include "workflow_editor/canvas/workflow_editor_view.hpp"

namespace vesk::testing {
namespace {

// Runs a WorkflowCanvas over a real model and checks what pointer and key events write back to it.
// The canvas and the test share `selected`: a press on a node sets it, and a test may assign it to
// choose a node without an event. Drags enter through `send()` in canvas coordinates, and the
// outcome is read from the model, not from the widget. The drawing tests grab pixels, and the last
// test puts the whole editor view around the same model.
class WorkflowCanvasTest : public ModelTest {
 protected:
  void SetUp() override {
    Workflow w;
    w.id = "w";
    w.name = "W";
    condition = w.addNode(NodeKind::Condition{}, {400, 300}).id;
    action = w.addNode(NodeKind::OpenURL{"https://example.com"}, {700, 300}).id;
    keyword = w.addNode(NodeKind::Keyword{"k", "", "", ArgumentRequirement::none}, {1000, 300}).id;
    // Stored before the canvas is made, since the canvas is given only the id "w" and finds the
    // workflow in the model.
    model().workflows.set({w});
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(&field);
    canvas = new WorkflowCanvas(model(), "w", selected, symbols, [this] { ++selectionChanges; });
    // Adding the canvas to the layout makes `window` its parent, which then deletes it; the raw
    // pointer must not be deleted here.
    layout->addWidget(canvas);
    window.show();
  }
  // Refers to the model's present value, so take a copy before a step that rewrites the list.
  // Index 0 is enough because the tests keep a single workflow.
  const Workflow& workflow() { return model().workflows.get()[0]; }
  // Dereferences the lookup without a check: the node must still be in the workflow.
  CanvasPoint position(const std::string& id) { return workflow().node(id)->position; }

  // `held` is the button state after the event, so a release passes `NoButton` although the left
  // button caused it.
  void send(QEvent::Type type, QPointF at, Qt::MouseButtons held) {
    QMouseEvent event(type, at, canvas->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(canvas, &event);
  }
  // The move is sent in two steps, so the canvas sees an intermediate position before the final
  // one, as in a real drag.
  void drag(QPointF from, QPointF to) {
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
  }

  // The order of these members matters. `field` is declared after `window` and so is destroyed
  // first, leaving the window's child list; the other way round the window would delete a member.
  // `symbols` comes before `window` and outlives the canvas the window deletes.
  RecordingSymbolIcons symbols;
  QWidget window;
  QLineEdit field;
  WorkflowCanvas* canvas = nullptr;
  std::optional<std::string> selected;
  int selectionChanges = 0;
  std::string condition, action, keyword;
};

TEST_F(WorkflowCanvasTest, DraggingFromAPortConnectsToTheNodeUnderTheDropOnce) {
  // The condition sits at (400, 300) and its "true" port 200 to the right and 24 down, at (600,
  // 324). The drop at x = 690 is 10 points left of the action's position and still connects to it.
  drag({600, 324}, {690, 330});
  ASSERT_EQ(workflow().connections.size(), 1u);
  EXPECT_EQ(workflow().connections[0].from, condition);
  EXPECT_EQ(workflow().connections[0].fromPort, "true");
  EXPECT_EQ(workflow().connections[0].to, action);
  EXPECT_FALSE(canvas->pending());
  // The same port and target again: the existing connection is kept and no second one is added.
  drag({600, 324}, {690, 330});
  EXPECT_EQ(workflow().connections.size(), 1u);
  drag({600, 348}, {1005, 320});  // a start node takes no connection
  drag({600, 348}, {500, 330});   // onto its own card
  drag({600, 348}, {1500, 900});  // empty canvas
  EXPECT_EQ(workflow().connections.size(), 1u);
  EXPECT_FALSE(canvas->pending());
  // A drag that starts on a port belongs to the wire, so the card under the port must not have
  // moved.
  EXPECT_EQ(position(condition), (CanvasPoint{400, 300}));
}

TEST_F(WorkflowCanvasTest, NodeDragsMoveByTheTotalTranslationWithinTheCanvas) {
  send(QEvent::MouseButtonPress, {750, 330}, Qt::LeftButton);
  send(QEvent::MouseMove, {760, 340}, Qt::LeftButton);
  EXPECT_EQ(selected, action);
  // The pointer went 10 right and 10 down from the press, so the node goes from (700, 300) to
  // (710, 310).
  EXPECT_EQ(position(action), (CanvasPoint{710, 310}));
  // Now 5000 in both directions from the press, which would put the node at (5700, 5300); the
  // stored position stops at the limit checked below.
  send(QEvent::MouseMove, {5750, 5330}, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, {5750, 5330}, Qt::NoButton);
  EXPECT_EQ(position(action), (CanvasPoint{2200, 1528}));

  // A move under 3 points only selects.
  send(QEvent::MouseButtonPress, {450, 330}, Qt::LeftButton);
  // Two points from the press, below the threshold of 3, so the position stays but the press still
  // selects.
  send(QEvent::MouseMove, {452, 330}, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, {452, 330}, Qt::NoButton);
  EXPECT_EQ(position(condition), (CanvasPoint{400, 300}));
  EXPECT_EQ(selected, condition);

  // A tap on empty canvas clears the selection.
  send(QEvent::MouseButtonPress, {100, 1000}, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, {100, 1000}, Qt::NoButton);
  EXPECT_EQ(selected, std::nullopt);
}

TEST_F(WorkflowCanvasTest, ANodeRemovedDuringItsDragGetsNoPositionWritten) {
  send(QEvent::MouseButtonPress, {750, 330}, Qt::LeftButton);
  send(QEvent::MouseMove, {760, 340}, Qt::LeftButton);
  model().removeNode("w", action);
  // Copied after the removal and before the next move, so the comparison covers only what the rest
  // of the drag writes.
  const auto before = model().workflows.get();
  send(QEvent::MouseMove, {800, 380}, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, {800, 380}, Qt::NoButton);
  EXPECT_EQ(model().workflows.get(), before);
}

TEST_F(WorkflowCanvasTest, DeleteRemovesTheSelectedNodeOnlyWhileTheCanvasHasFocus) {
  // Gives the action a connection, so that its deletion also has to remove the wire leading to it.
  drag({600, 324}, {690, 330});
  selected = action;
  field.setFocus();
  QTest::keyClick(&field, Qt::Key_Delete);
  QTest::keyClick(&field, Qt::Key_Backspace);
  EXPECT_TRUE(workflow().node(action));

  canvas->setFocus();
  QTest::keyClick(canvas, Qt::Key_Delete);
  EXPECT_FALSE(workflow().node(action));
  EXPECT_TRUE(workflow().connections.empty());
  EXPECT_EQ(selected, std::nullopt);
  // `auto` drops the reference, so this is a copy and not a second view of the workflow it is
  // compared with.
  const auto before = workflow();
  QTest::keyClick(canvas, Qt::Key_Backspace);  // nothing selected: nothing happens
  EXPECT_EQ(workflow(), before);
}

TEST_F(WorkflowCanvasTest, CurvesOfTheSelectedNodeAreDrawnInTheAccentAndOthersDimmed) {
  // The "true" port and the action's input on one line, y = 324.5, so that a whole pixel row
  // lies inside the thinner curve.
  model().updateNode("w", condition, [](WorkflowNode& node) { node.position = {400, 300.5}; });
  // The input is 36 below the node's position: 288.5 + 36 = 324.5, the same as 300.5 + 24 for the
  // port.
  model().updateNode("w", action, [](WorkflowNode& node) { node.position = {700, 288.5}; });
  drag({600, 324.5}, {690, 330});
  ASSERT_EQ(workflow().connections.size(), 1u);
  const auto& t = SettingsTokens::light();
  // An unselected curve is `fg3` at 70 % over the canvas colour; it is mixed here because the
  // grabbed pixel holds the blended result.
  const QColor idle = mixedColour(t.canvas, t.fg3, 0.7);
  struct Case {
    std::optional<std::string> selection;
    QColor colour;
  };
  // Selecting either end highlights the curve. A selected node at neither end leaves it as dim as
  // no selection does.
  const std::vector<Case> cases = {{std::nullopt, idle}, {condition, t.acc}, {action, t.acc}, {keyword, idle}};
  for (const auto& c : cases) {
    selected = c.selection;
    // `grab()` paints the widget anew, so the assigned selection shows without an event. The pixel
    // row covers y 324 to 325, and even the thin curve, from 323.75 to 325.25, covers it whole.
    const QColor drawn = canvas->grab(QRect(640, 314, 20, 20)).toImage().pixelColor(10, 10);  // (650, 324)
    EXPECT_NEAR(drawn.red(), c.colour.red(), 2) << c.selection.value_or("none");
    EXPECT_NEAR(drawn.green(), c.colour.green(), 2) << c.selection.value_or("none");
    EXPECT_NEAR(drawn.blue(), c.colour.blue(), 2) << c.selection.value_or("none");
  }
  // The highlighted curve is the wider one, 2.5 against 1.5 points: summed over a column of
  // pixels, the share of the line's colour in each pixel gives the line's width.
  const auto width = [&](const QColor& line) {
    // One pixel wide and 20 high, so it crosses the curve where it runs level and takes in its
    // soft edges.
    const QImage column = canvas->grab(QRect(650, 314, 1, 20)).toImage();
    // Worked through for 2.5 points around y = 324.5: the line spans 323.25 to 325.75, so the rows
    // add 0.75 + 1 + 0.75. The red of the line must differ from that of the canvas, or the
    // division has no meaning.
    double covered = 0;
    for (int y = 0; y < column.height(); ++y)
      covered += (t.canvas.redF() - column.pixelColor(0, y).redF()) / (t.canvas.redF() - line.redF());
    return covered;
  };
  selected = condition;
  EXPECT_NEAR(width(t.acc), 2.5, 0.2);
  selected = std::nullopt;
  EXPECT_NEAR(width(idle), 1.5, 0.2);
}

TEST_F(WorkflowCanvasTest, EditorShowsTheBannerUntilApprovedAndMakesInspectorsPerNode) {
  model().updateWorkflow("w", [](Workflow& w) {
    w.pendingReview = true;
    w.isEnabled = false;
  });
  std::vector<std::optional<std::string>> made;
  std::optional<std::string> selection;
  WorkflowEditorView editor(model(), "w", selection, symbols,
                            [&](const std::string&, const std::optional<std::string>& node) {
                              made.push_back(node);
                              return new QWidget;
                            });
  editor.resize(900, 600);
  editor.show();
  EXPECT_TRUE(editor.banner()->isVisibleTo(&editor));
  std::vector<std::pair<bool, bool>> writes;  // (pendingReview, isEnabled) at each change
  auto watch = model().workflows.subscribe(
      [&](const std::vector<Workflow>& all) { writes.emplace_back(all[0].pendingReview, all[0].isEnabled); });
  writes.clear();  // a new subscriber hears the present value first
  editor.banner()->approveButton()->click();
  // Approval is two writes in this order: the review flag is cleared first and the workflow
  // enabled second, so no subscriber sees one that is enabled and still pending.
  EXPECT_EQ(writes, (std::vector<std::pair<bool, bool>>{{false, false}, {false, true}}));
  EXPECT_FALSE(editor.banner()->isVisibleTo(&editor));

  // The inspector is made again only when the selected node changes.
  selection = condition;
  editor.selectionChanged();
  editor.selectionChanged();
  // The first entry comes from building the editor with nothing selected, the second from the
  // first call; the repeated call adds none.
  EXPECT_EQ(made, (std::vector<std::optional<std::string>>{std::nullopt, condition}));
  EXPECT_EQ(editor.hint()->mapTo(editor.scrollArea()->viewport(), QPoint()).x(), 14);
}

}  // namespace
}  // namespace vesk::testing
